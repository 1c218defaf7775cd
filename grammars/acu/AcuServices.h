#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "corelib/String.h"

class CcobDeclare;
class CNode;
class CSequence;

namespace acu {

class AcuParser;
struct AcuState;

// A map from upper-cased names to one value, with the entry last found or made kept aside: the
// rules ask for one key twice in a row (is it there, then its value), and the second question
// compares one key instead of hashing. Keys are stored as given; callers upper-case them. Entries
// stay until the map goes; the map can be walked in its own order.
template <class Value>
class NameMap {
 public:
  struct Entry {
    String key;
    Value value{};
  };

  NameMap() : entries_(kBuckets) {}
  NameMap(const NameMap&) = delete;
  NameMap& operator=(const NameMap&) = delete;

  // The entry of the key, or null; either way the last hit from then on (a miss empties it).
  Entry* Find(const String& key) {
    if (lastHit_ && lastHit_->key == key) return lastHit_;
    auto it = entries_.find(key.str());
    lastHit_ = it == entries_.end() ? nullptr : &it->second;
    return lastHit_;
  }
  // The value slot of the key, made with a value-initialised value when absent.
  Value& operator[](const String& key) {
    if (lastHit_ && lastHit_->key == key) return lastHit_->value;
    Entry& e = entries_.try_emplace(key.str(), Entry{key, Value{}}).first->second;
    lastHit_ = &e;
    return e.value;
  }
  // Enters the key with the value, over the value it had.
  Entry& Insert(const String& key, Value value) {
    Entry& e = entries_.try_emplace(key.str(), Entry{key, value}).first->second;
    e.value = value;
    lastHit_ = &e;
    return e;
  }
  // Calls visit(key, value) for every entry.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [text, e] : entries_) visit(e.key, e.value);
  }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const Entry* LastHit() const { return lastHit_; }

 private:
  static constexpr std::size_t kBuckets = 100;
  // Node-based: an entry keeps its address while others are added (lastHit_ points at one).
  std::unordered_map<std::string, Entry> entries_;
  Entry* lastHit_ = nullptr;
};

// True when the word (as the scanner installed it) is a control property: a value of the settings
// list Cobol/<dialect>/ControlsProperties, or a property name that a COM class of the program
// declared (the state's ControlPropertyNameMap). The settings list is read on every call.
bool IsControlProperty(AcuState& state, const char* word);
// True when the dialect is "ACU" and the word names a declaration typed by an ActiveX/COM object
// class.
bool IsUserControlType(std::string_view word);

// The statements that take control-property words (DISPLAY of a control, INQUIRE, MODIFY, the
// CONSTRUCTOR phrase) open a property-word context at their start and close it at their end; the
// scanner gives property words their token while one is open. Contexts nest: an inner statement
// closing its own leaves the outer one open.
void EnterPropertyWords(AcuParser& parser);
void LeavePropertyWords(AcuParser& parser);

// MODIFY reads the property names of the program's COM classes as words, not keywords: at its
// start their tokens go into DisabledKeywords, at its end the ones it put there come out again (a
// token the settings disabled stays disabled).
void DisablePropertyKeywords(AcuParser& parser);
void EnablePropertyKeywords(AcuParser& parser);

// The first declaration of the list (references in order, those without a target passed over)
// whose name equals the name as given; null when none does or there is no list. The ALTERNATE
// RECORD KEY rule asks it with the key's name in upper case and the file's key declarations.
CcobDeclare* FindSubDeclaration(const String& name, CSequence* list);

// The tree collectors of the screen rules.
// The nodes of that kind (0: every node but lists) at and under the tree, the root last, each
// node after the nodes under it; a new list, empty for a null tree. The walk keeps its state to
// itself, so a walk may run inside another.
CSequence* CollectNodesOfFamily(CNode* tree, int kind);
// Every declaration below one whose EntryKind is `kind` gets that kind, at any depth;
// declarations above or beside it keep theirs.
void PropagateToSubDeclarations(CcobDeclare* declaration, int kind);
// What a screen item uses, as a copied list: for a list, one item per element (null for an
// element that designates nothing); for a variable or a declaration, one item per subordinate
// declaration, then, for a screen entry, the list of the variables its options name. Null for a
// null node, a variable that designates nothing and any other node.
CSequence* CollectEntryItems(CNode* node);

}  // namespace acu
