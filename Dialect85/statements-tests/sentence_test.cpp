#include <functional>
#include <vector>

#include "StatementParse.h"
#include "frame/nodes/NodeCasts.h"

namespace d85stmt {
namespace {

void Walk(CNode* node, const std::function<void(CNode*)>& visit) {
  if (node == nullptr) return;
  visit(node);
  node->ForEachSubNode([&](CNode* child) { Walk(child, visit); });
}

// NEXT SENTENCE refers to the sentence that holds it: the one its period closes, which is the
// sentence the paragraph receives, not a copy or the next one.
TEST(NextSentence, RefersToTheSentenceThatHoldsIt) {
  ParseResult r = ParseProcedureDivision({"PROCEDURE DIVISION.",
                                          "P1.",
                                          "    MOVE 1 TO A.",
                                          "    IF A = 1 NEXT SENTENCE ELSE MOVE 2 TO A.",
                                          "    IF A = 2 CONTINUE ELSE NEXT SENTENCE.",
                                          "    STOP RUN."});
  ASSERT_FALSE(r.syntaxError);
  ASSERT_TRUE(r.codes.empty());
  std::vector<CcobSentence*> sentences;
  std::vector<CcobNextSentence*> references;
  Walk(captured, [&](CNode* n) {
    if (n->IsKindOf(McobSentence())) sentences.push_back(static_cast<CcobSentence*>(n));
    if (n->IsKindOf(McobNextSentence())) references.push_back(static_cast<CcobNextSentence*>(n));
  });
  ASSERT_EQ(sentences.size(), 4u);
  ASSERT_EQ(references.size(), 2u);
  EXPECT_EQ(references[0]->SentenceRef->GetNode(), sentences[1]);
  EXPECT_EQ(references[1]->SentenceRef->GetNode(), sentences[2]);
  // The sentence made for the reference is the one that is read to its end.
  EXPECT_EQ(ToCcobIf(sentences[1]->GetBody()->At(0))->GetThen()->At(0), references[0]);
}

}  // namespace
}  // namespace d85stmt
