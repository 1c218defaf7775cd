#pragma once
#include "kit/TokenValue.h"
#include "kit/parse/LrParser.h"

// Node coordinates are two lines below the scanner's counting.
constexpr int kNodeLineOffset = 2;
// A token location in the form nodes carry.
inline core::FileCoordinate NodeForm(const TokenLocation& at) {
  return core::FileCoordinate(at.file, at.line - kNodeLineOffset, at.column);
}

// Stamping is done only while this is not 0; every CCobolParser constructor sets it to 1.
extern int LocationStampingFlag;
// What the next reduce step does with the node's coordinates: 0 writes the span of $$ onto the
// node, 1 copies the node's span into $$, any other value changes neither. Actions set 1 or 2;
// every reduce step resets it to 0.
extern int CoordinateMode;

// Those switches as the engine's node stamping, the reduce step of every CCobolParser.
extern const kit::NodeStamping CoordinateStamping;

// Steps 1-4 of the reduce step for a production with n right-hand values (first and last
// point at $1 and $n; unused when n is 0) and the given left-hand symbol.
void StampCoordinates(TokenValue& result, const TokenValue* first, const TokenValue* last, int n, int lhs);

// The engine's assertion hook: CoreLib _CL_ASSERT(file, line, "parser core"); returns 0.
int KitAssertHook(const char* expression, const char* file, int line);
