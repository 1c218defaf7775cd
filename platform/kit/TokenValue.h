#pragma once
#include <cstdint>

#include "corelib/FileCoordinate.h"

class CNode;

// {file index, column, line} in the scanner's counting.
struct TokenLocation {
  std::int32_t file = 0;
  std::int32_t column = 0;
  std::int32_t line = 0;

  core::FileCoordinate ToFileCoordinate() const { return core::FileCoordinate(file, line, column); }
  // The position a message names for a token starting here ("at $k"): the scanner counts lines
  // one below and columns one before the message form.
  core::FileCoordinate MessagePosition() const { return core::FileCoordinate(file, line - 1, column + 1); }
  static TokenLocation FromFileCoordinate(const core::FileCoordinate& c) {
    return TokenLocation{c.File(), c.Column(), c.Line()};
  }
  friend bool operator==(const TokenLocation&, const TokenLocation&) = default;
};

// One record per token and per grammar symbol on the parser's value stack. The value word is
// pointer-sized so that it can hold a node, a symbol-table entry or a small number.
struct TokenValue {
  static constexpr int kNoToken = -3;

  std::int32_t token = kNoToken;
  std::intptr_t value = 0;
  TokenLocation start;
  TokenLocation end;

  TokenValue() = default;
  TokenValue(int tok, std::intptr_t val) : token(tok), value(val) {}

  CNode* Node() const { return reinterpret_cast<CNode*>(value); }
  void SetNode(CNode* n) { value = reinterpret_cast<std::intptr_t>(n); }
  template <class T>
  T* As() const { return reinterpret_cast<T*>(value); }
};
