#!/usr/bin/env python3
"""Checks that the generator refuses tables that would make a wrong or ambiguous model."""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

NODEGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nodegen.py")

ROOT = "CcobNode : CNode = 0\n"


# The generator writes here; each run clears it first, so that a refused table shows no output.
KEPT_OUTPUT = tempfile.mkdtemp(prefix="nodegen-test-")
atexit.register(shutil.rmtree, KEPT_OUTPUT, True)


def run(table_text):
    for stale in ("NodeClasses.cpp", os.path.join("nodemodel", "NodeClasses.h")):
        if os.path.exists(os.path.join(KEPT_OUTPUT, stale)):
            os.remove(os.path.join(KEPT_OUTPUT, stale))
    with tempfile.TemporaryDirectory() as d:
        table = os.path.join(d, "t.nodes")
        with open(table, "w", encoding="utf-8") as f:
            f.write(table_text)
        r = subprocess.run([sys.executable, NODEGEN, "--out", KEPT_OUTPUT, table],
                           capture_output=True, text=True)
        header = os.path.join(KEPT_OUTPUT, "nodemodel", "NodeClasses.h")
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
        ("a rare number", ROOT + "CcobA : CcobNode = 5\n    X: int32 rare\n",
         "rare member X of CcobA must be a private child, reference or text"),
        ("a rare public member", ROOT + "CcobA : CcobNode = 5\n    X: CNode* pub rare\n",
         "rare member X of CcobA must be a private child, reference or text"),
        ("a rare public text", ROOT + "CcobA : CcobNode = 5\n    X: String pub rare\n",
         "rare member X of CcobA must be a private child, reference or text"),
        ("a rare list of texts", ROOT + "CcobA : CcobNode = 5\n    X: Strings rare\n",
         "rare member X of CcobA must be a private child, reference or text"),
        ("a number that follows a text", ROOT + "CcobA : CcobNode = 5\n    X: String; Y: int32 follows=X\n",
         "member Y of CcobA must be a text that follows a private text of its class declared before it"),
        ("a text that follows a public one", ROOT + "CcobA : CcobNode = 5\n    X: String pub; Y: String follows=X\n",
         "member Y of CcobA must be a text that follows"),
        ("a text that follows one declared after it",
         ROOT + "CcobA : CcobNode = 5\n    Y: String follows=X; X: String\n", "member Y of CcobA must be a text that follows"),
        ("a text that follows no member", ROOT + "CcobA : CcobNode = 5\n    Y: String follows=X\n",
         "member Y of CcobA must be a text that follows"),
        ("two texts that follow", ROOT + "CcobA : CcobNode = 5\n    X: String; Y: String follows=X; Z: String follows=X\n",
         "CcobA has a second member that follows another"),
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
                                "CcobB : CcobA = 6  hot\n    new X, Z: CNode* = null\n")
        self.assertEqual(code, 0, err)
        # A default holds only when every later argument has one.
        self.assertIn("CcobA(CNode* x_arg, std::int32_t y_arg = 2)", header)
        # An inherited private member is set through its setter.
        self.assertIn("CcobB(CNode* x_arg, CNode* z_arg = nullptr) : Z_(z_arg) { SetX(x_arg); "
                      "releasedWithoutDestructor_ = kPlainMembers && sizeof(CcobB) <= NodeHeap::kLargest; }", header)
        # Whether ReleaseAll may skip the destructor builds on the answer of the base class.
        self.assertIn("static constexpr bool kPlainMembers = CcobA::kPlainMembers && "
                      "std::is_trivially_destructible_v<CNode*>;", header)
        # What the release frees of a node builds on the answer of the base class too.
        self.assertIn("    return NodeHeap::WithMember<CNode*>(CcobA::ReleaseFrees());", header)
        # Each class allocates by its own answers, not by those it would inherit from its base.
        for name in ("CcobA", "CcobB"):
            self.assertIn(f"  static void* operator new(std::size_t size) {{ return Allocate<kPlainMembers && "
                          f"sizeof({name}) <= NodeHeap::kLargest>(size, FreesOf<{name}>(size, ReleaseFrees())); }}",
                          header)
            self.assertIn(f"  static void operator delete(void* p, std::size_t size) {{ Deallocate<kPlainMembers && "
                          f"sizeof({name}) <= NodeHeap::kLargest>(p, size, FreesOf<{name}>(size, ReleaseFrees())); }}",
                          header)
        # CcobA has no constructor without arguments: CcobB needs one to build on.
        self.assertIn("  CcobA() = default;", header)
        self.assertIn("inline int McobB() { return CcobNode::iFamily + 6; }", header)

    def test_a_setter_of_several_texts_moves_a_made_text_into_the_last(self):
        code, err, header = run(ROOT + "CcobA : CcobNode = 5\n    N: String; L: String\n    set SetNL = N, L\n")
        self.assertEqual(code, 0, err)
        self.assertIn("  void SetNL(const String& value) { N_ = value; L_ = value; }", header)
        self.assertIn("  void SetNL(String&& value) { N_ = String(value); L_ = std::move(value); }", header)
        # The release frees both texts from where the node holds them.
        self.assertIn("    return NodeHeap::WithText(NodeHeap::WithText(CcobNode::ReleaseFrees(), offsetof(CcobA, N_)), "
                      "offsetof(CcobA, L_));", header)


class ConstructorPlace(unittest.TestCase):
    # CcobA <- CcobB <- CcobC, CcobA <- CcobD; each constructor takes one text. (classes marked hot,
    # classes whose constructors are inline in the header)
    CASES = [
        ("none hot", set(), set()),
        ("a leaf", {"CcobC"}, {"CcobA", "CcobB", "CcobC"}),
        ("a class in the middle", {"CcobB"}, {"CcobA", "CcobB"}),
        ("the root and a leaf beside", {"CcobA", "CcobD"}, {"CcobA", "CcobD"}),
    ]

    def test_hot_classes_and_those_above_them_build_inline_the_others_in_the_library(self):
        rows = [("CcobA", "CcobNode", 5, "A"), ("CcobB", "CcobA", 6, "B"), ("CcobC", "CcobB", 7, "C"),
                ("CcobD", "CcobA", 8, "D")]
        for name, hot, inline in self.CASES:
            with self.subTest(name):
                table = ROOT + "".join(f"{c} : {b} = {k}{'  hot' if c in hot else ''}\n"
                                       f"    new {m}: String = \"x\"\n" for c, b, k, m in rows)
                code, err, header = run(table)
                self.assertEqual(code, 0, err)
                with open(os.path.join(KEPT_OUTPUT, "NodeClasses.cpp"), encoding="utf-8") as f:
                    cpp = f.read()
                for c, _, _, m in rows:
                    arg = f"const String& {m.lower()}_arg"
                    body = (f" : {m}_({m.lower()}_arg) {{ releasedWithoutDestructor_ = kPlainMembers && "
                            f"sizeof({c}) <= NodeHeap::kLargest; }}\n")
                    if c in inline:
                        self.assertIn(f"  explicit {c}({arg} = \"x\"){body}", header)
                        self.assertNotIn(f"{c}::{c}(", cpp)
                    else:
                        # The default stays with the declaration; explicit is not repeated.
                        self.assertIn(f"  explicit {c}({arg} = \"x\");\n", header)
                        self.assertIn(f"\n{c}::{c}({arg}){body}", cpp)


class PackedLayout(unittest.TestCase):
    # CcobNode's data ends at byte 26; a node's size is a multiple of 8.
    CASES = [
        # (members in table order, the declared order where only one packs best, as groups whose
        # members may come in either order, size)
        ("A: uint8 pub; P: CNode*; B: int32; C: bool", [{"A", "C_"}, {"B_"}, {"P_"}], 40),
        ("P: CNode*; B: int32 pub", [{"B"}, {"P_"}], 40),
        ("T: String; K: int32; Q: NodeRef*", None, 56),
        ("X: int32; Y: int32", None, 40),
        ("", [], 32),
        # A rare member takes no room.
        ("P: CNode* rare; Q: NodeRef* rare; B: uint8", [{"B_"}], 32),
        ("T: String rare; B: uint8", [{"B_"}], 32),
    ]

    def test_members_are_declared_in_the_order_that_packs_them(self):
        for members, declared, size in self.CASES:
            with self.subTest(members):
                code, err, header = run(ROOT + "CcobA : CcobNode = 5\n" + (f"    {members}\n" if members else ""))
                self.assertEqual(code, 0, err)
                body = header[header.index("class CcobA : public CcobNode"):]
                body = body[:body.index("};")]
                found = [line.split()[1].rstrip(";") for line in body.splitlines()
                         if line.startswith("  ") and not line.startswith("   ") and "(" not in line
                         and line.rstrip().endswith(";") and len(line.split()) >= 2
                         and line.split()[0] in ("std::uint8_t", "bool", "std::int32_t", "CNode*", "String", "NodeRef*")]
                if declared is not None:
                    groups, at = [], 0
                    for group in declared:
                        groups.append(set(found[at:at + len(group)]))
                        at += len(group)
                    self.assertEqual(groups, declared)
                    self.assertEqual(len(found), at)
                with open(os.path.join(self.out, "NodeClasses.cpp"), encoding="utf-8") as f:
                    self.assertIn(f"static_assert(sizeof(CcobA) == {size});", f.read())

    def test_a_class_below_follows_the_small_members_of_its_base(self):
        code, err, header = run(ROOT + "CcobA : CcobNode = 5\n    P: CNode*; B: uint8\n"
                                "CcobB : CcobA = 6\n    C: int32; D: uint8\n")
        self.assertEqual(code, 0, err)
        with open(os.path.join(self.out, "NodeClasses.cpp"), encoding="utf-8") as f:
            text = f.read()
        # CcobA: B at 26, P at 32, data to 40; CcobB: D at 40, C at 44.
        self.assertIn("static_assert(sizeof(CcobA) == 40);", text)
        self.assertIn("static_assert(sizeof(CcobB) == 48);", text)

    def setUp(self):
        self.out = KEPT_OUTPUT


if __name__ == "__main__":
    unittest.main()
