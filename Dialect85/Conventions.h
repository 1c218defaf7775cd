#pragma once
#include "frame/parser/CCobolParser.h"

// The mechanical actions that every module of the rule set shares: pass a value on, start, extend
// or make a list, leave no result.
namespace d85 {

void PassFirst(CCobolParser& p);           // $$ := $1
void PassLast(CCobolParser& p);            // $$ := $last
void PassParenthesized(CCobolParser& p);   // $$ := $last-1, the value inside ( )
void StartList(CCobolParser& p);           // $$ := new empty list
void AppendToList(CCobolParser& p);        // $last appended to the list in $$
void ListOfLast(CCobolParser& p);          // $$ := list holding $last
void ListOfAll(CCobolParser& p);           // $$ := list of $1 ... $last
void NoResult(CCobolParser& p);            // $$ := null
// A phrase the grammar accepts but the tree does not keep: 8056 at $1 with the phrase, $$ := null.
void DropPhrase(CCobolParser& p, const char* phrase);
// A size or count written in the source ($last, an integer word): its decimal value, one beyond
// the 32-bit range held at its bound rather than wrapped (atoi has no defined result there).
int LastCount(CCobolParser& p);

}  // namespace d85
