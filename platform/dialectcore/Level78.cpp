#include "dialectcore/Level78.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "nodemodel/Nodes.h"

namespace {

// By upper-cased name. Values are nodes of the analysis's tree. A namespace-scope table (no
// initializer of another library reaches it): the ACU scanner asks it about every identifier.
std::map<std::string, CNode*> constantTable;

std::map<std::string, CNode*>& Constants() { return constantTable; }

// The first bytes of the names entered (Const78Sizes has their sizes).
std::uint64_t constantFirsts[4] = {};

std::uint64_t SizeBit(std::size_t size) { return std::uint64_t{1} << (size < 63 ? size : 63); }

bool HasFirst(unsigned char c) { return (constantFirsts[c >> 6] >> (c & 63)) & 1; }

// A key's first byte is the name's, upper-cased when it is a lower-case letter (Key): both are
// asked, so that the test never turns away a constant.
bool MayBeConstant(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name[0]);
  return HasFirst(first) || (first >= 'a' && first <= 'z' && HasFirst(static_cast<unsigned char>(first - 'a' + 'A')));
}

std::string Key(const String& name) { return name.Upper().str(); }

CNode* Lookup(const String& name) {
  const auto& table = Constants();
  if (table.empty()) return nullptr;
  auto it = table.find(Key(name));
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

void DeclareConst78(const String& name, CNode* value) {
  if (name.empty() || !value) return;
  const std::string key = Key(name);
  Const78Sizes |= SizeBit(key.size());
  const auto first = static_cast<unsigned char>(key[0]);
  constantFirsts[first >> 6] |= std::uint64_t{1} << (first & 63);
  Constants()[key] = value;
}

std::uint64_t Const78Sizes = 0;

// Past the size test: a word no constant's first letter fits makes no text for the question.
bool LookUpConst78(std::string_view name) { return MayBeConstant(name) && Lookup(String(name)) != nullptr; }

bool IsConst78(const char* name) { return name && IsConst78(std::string_view(name)); }

CNode* GetConst78Value(const String& name) {
  CNode* value = Lookup(name);
  return value ? NodeCopier::Copy(value, 1, nullptr, nullptr) : nullptr;
}

String ProcessPicture78(core::FileCoordinate, const String& picture, CSequence* constants) {
  if (Constants().empty()) return picture;
  std::string out;
  const std::string& text = picture.str();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('(', i);
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find(')', open + 1);
    if (close == std::string::npos) break;
    out.append(text, i, open + 1 - i);
    const String name(text.substr(open + 1, close - open - 1));
    CNode* value = Lookup(name);
    auto* literal = value && value->IsKindOf(McobConst()) ? static_cast<CcobConst*>(value) : nullptr;
    if (literal) {
      out += literal->Text.str();
      if (constants) constants->AddNext(NodeCopier::Copy(value, 1, nullptr, nullptr));
    } else {
      out += name.str();
    }
    out += ')';
    i = close + 1;
  }
  out.append(text, i, std::string::npos);
  return String(out);
}

void ClearConst78() {
  Constants().clear();
  Const78Sizes = 0;
  std::fill(std::begin(constantFirsts), std::end(constantFirsts), 0);
}
