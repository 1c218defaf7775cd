/* tree-sitter-parse FILE...: parses each file with the tree-sitter COBOL grammar in one process,
 * one parser for all files, and releases each tree before the next, as cobol-bench does with its
 * trees. bench/compare-peers.sh --setup compiles it with the grammar's parser against
 * libtree-sitter. Prints one line: files, bytes, and how many trees hold an error node. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <tree_sitter/api.h>

const TSLanguage* tree_sitter_COBOL(void);

static char* ReadWhole(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (f == NULL) return NULL;
  size_t used = 0, room = 1 << 16;
  char* text = malloc(room);
  size_t got;
  while (text != NULL && (got = fread(text + used, 1, room - used, f)) > 0) {
    used += got;
    if (used == room) {
      char* more = realloc(text, room *= 2);
      if (more == NULL) free(text);
      text = more;
    }
  }
  const int failed = text == NULL || ferror(f);
  const int error = errno;
  fclose(f);
  if (failed) {
    free(text);
    errno = error != 0 ? error : ENOMEM;
    return NULL;
  }
  *size = used;
  return text;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: tree-sitter-parse FILE...\n");
    return 2;
  }
  TSParser* parser = ts_parser_new();
  if (!ts_parser_set_language(parser, tree_sitter_COBOL())) {
    fprintf(stderr, "tree-sitter-parse: the grammar's version does not suit this libtree-sitter\n");
    return 2;
  }
  unsigned long long files = 0, bytes = 0, withErrors = 0;
  int status = 0;
  for (int a = 1; a < argc; ++a) {
    size_t size = 0;
    char* text = ReadWhole(argv[a], &size);
    if (text == NULL) {
      fprintf(stderr, "tree-sitter-parse: %s: %s\n", argv[a], strerror(errno));
      status = 1;
      continue;
    }
    TSTree* tree = ts_parser_parse_string(parser, NULL, text, (uint32_t)size);
    if (tree == NULL) {
      fprintf(stderr, "tree-sitter-parse: %s: no tree\n", argv[a]);
      status = 1;
    } else {
      if (ts_node_has_error(ts_tree_root_node(tree))) ++withErrors;
      ts_tree_delete(tree);
    }
    ++files;
    bytes += size;
    free(text);
  }
  ts_parser_delete(parser);
  printf("files: %llu, bytes: %llu, with errors: %llu\n", files, bytes, withErrors);
  return status;
}
