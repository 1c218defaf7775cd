#!/usr/bin/env python3
"""Checks that the generator refuses tables that would make a wrong or ambiguous model."""

import os
import subprocess
import sys
import tempfile
import unittest

NODEGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nodegen.py")

ROOT = "CcobNode : CNode = 0\n"


def run(table_text):
    with tempfile.TemporaryDirectory() as d:
        table = os.path.join(d, "t.nodes")
        with open(table, "w", encoding="utf-8") as f:
            f.write(table_text)
        r = subprocess.run([sys.executable, NODEGEN, "--out", d, table],
                           capture_output=True, text=True)
        header = os.path.join(d, "nodemodel", "NodeClasses.h")
        text = ""
        if os.path.exists(header):
            with open(header, encoding="utf-8") as f:
                text = f.read()
        return r.returncode, r.stderr, text


class RefusedTables(unittest.TestCase):
    CASES = [
        ("two classes with one kind", ROOT + "CcobA : CcobNode = 5\nCcobB : CcobNode = 5\n",
         "kind 5 of CcobB is already CcobA"),
        ("a class declared twice", ROOT + "CcobA : CcobNode = 5\nCcobA : CcobNode = 6\n",
         "class CcobA already in"),
        ("an unknown base", ROOT + "CcobA : CcobMissing = 5\n", "base CcobMissing"),
        ("a base chain that loops", ROOT + "CcobA : CcobB = 5\nCcobB : CcobA = 6\n", "loops"),
        ("an unknown member type", ROOT + "CcobA : CcobNode = 5\n    X: Widget*\n",
         "unknown member type Widget*"),
        ("a node held by value", ROOT + "CcobA : CcobNode = 5\n    Body: CSequence\n",
         "member Body of CcobA holds the node class CSequence by value"),
        ("a model node held by value", ROOT + "CcobA : CcobNode = 5\nCcobB : CcobNode = 6\n    Part: CcobA\n",
         "member Part of CcobB holds the node class CcobA by value"),
        ("a constructor naming no member", ROOT + "CcobA : CcobNode = 5\n    new Y\n",
         "constructor names unknown member Y"),
        ("a member declared twice", ROOT + "CcobA : CcobNode = 5\n    X: int32; X: bool\n",
         "member X declared twice"),
        ("no root class", "CcobA : CcobNode = 5\n", "base CcobNode"),
        ("a malformed row", ROOT + "CcobA CcobNode 5\n", "a row begins"),
        ("a member hiding a base member",
         ROOT + "CcobA : CcobNode = 5\n    X: int32\nCcobB : CcobA = 6\n    X: bool\n",
         "member X of CcobB hides the one of a base class"),
        ("a member named like a dump field", ROOT + "CcobA : CcobNode = 5\n    children: int32\n",
         "member name children is taken"),
        ("members on the hand-written root", "CcobNode : CNode = 0\n    X: int32\n",
         "CcobNode is kind 0 and written by hand"),
        ("an unknown flag", ROOT + "CcobA : CcobNode = 5  virtual\n", "unknown class flag virtual"),
    ]

    def test_refused_tables_name_the_fault_and_write_nothing(self):
        for name, table, message in self.CASES:
            with self.subTest(name):
                code, err, header = run(table)
                self.assertEqual(code, 1)
                self.assertIn(message, err)
                self.assertEqual(header, "")


class AcceptedTable(unittest.TestCase):
    def test_inherited_constructor_arguments_and_defaults(self):
        code, err, header = run(ROOT +
                                "CcobA : CcobNode = 5\n    new X: CNode*, Y: int32 = 2 pub\n"
                                "CcobB : CcobA = 6\n    new X, Z: CNode* = null\n")
        self.assertEqual(code, 0, err)
        # A default holds only when every later argument has one.
        self.assertIn("CcobA(CNode* x_arg, std::int32_t y_arg = 2)", header)
        # An inherited private member is set through its setter.
        self.assertIn("CcobB(CNode* x_arg, CNode* z_arg = nullptr) : Z_(z_arg) { SetX(x_arg); "
                      "releasedWithoutDestructor_ = kPlainMembers && sizeof(CcobB) <= NodeHeap::kLargest; }", header)
        # Whether ReleaseAll may skip the destructor builds on the answer of the base class.
        self.assertIn("static constexpr bool kPlainMembers = CcobA::kPlainMembers && "
                      "std::is_trivially_destructible_v<CNode*>;", header)
        # CcobA has no constructor without arguments: CcobB needs one to build on.
        self.assertIn("  CcobA() = default;", header)
        self.assertIn("inline int McobB() { return CcobNode::iFamily + 6; }", header)


if __name__ == "__main__":
    unittest.main()
