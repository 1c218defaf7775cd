#include "dialectcore/Level78.h"

#include <map>
#include <string>
#include <string_view>

#include "nodemodel/Nodes.h"

namespace {

// By upper-cased name. Values are nodes of the analysis's tree. A namespace-scope table (no
// initializer of another library reaches it): the ACU scanner asks it about every identifier.
std::map<std::string, CNode*> constantTable;

std::map<std::string, CNode*>& Constants() { return constantTable; }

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
  Const78Names.Enter(key);
  Constants()[key] = value;
}

NameScreen Const78Names;

bool LookUpConst78(std::string_view name) { return Lookup(String(name)) != nullptr; }

bool IsConst78(const char* name) { return name && IsConst78(std::string_view(name)); }

CNode* GetConst78Value(const String& name) {
  CNode* value = Lookup(name);
  return value ? NodeCopier::Copy(value, 1, nullptr, nullptr) : nullptr;
}

namespace {

// ProcessPicture78 once a constant is declared: the text with the names replaced.
[[gnu::noinline]] String ReplacedConstantNames(const std::string& text, CSequence* constants) {
  std::string out;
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

}  // namespace

// Most programs declare no constant: the picture passes through with nothing else to set up.
String ProcessPicture78(core::FileCoordinate, String picture, CSequence* constants) {
  if (Constants().empty()) return picture;
  return ReplacedConstantNames(picture.str(), constants);
}

void ClearConst78() {
  Constants().clear();
  Const78Names.Clear();
}
