#!/usr/bin/env python3
"""Turns the node tables (platform/nodemodel/tables/*.nodes) into the C++ node classes.

    nodegen.py --out DIR TABLE...

writes DIR/nodemodel/NodeClasses.h, DIR/nodemodel/NodeCasts.inc and DIR/NodeClasses.cpp.
The table notation is described at the top of platform/nodemodel/tables/README.md.
"""

import argparse
import os
import re
import sys

# Classes of CoreLib that table rows may name as bases or member types.
CORELIB_CLASSES = {"CNode", "CSequence", "CType", "CComment", "NodeRef"}

SCALARS = {
    "int32": "std::int32_t",
    "uint8": "std::uint8_t",
    "uint32": "std::uint32_t",
    "int": "int",
    "bool": "bool",
}

# Member types with their own C++ spelling and handling.
SPECIAL = {
    "String": "String",
    "Strings": "ArrayOf<StringEntry, String>",
    "VarInfoMap": "std::map<CcobVar*, CcobIdentifierInfo*>",
    "NodeRefPList": "NodeRefPList",
    "NodeRef*": "NodeRef*",
}

HEADER_RE = re.compile(r"^(\w+)\s*:\s*(\w+)\s*=\s*(\d+)\s*(.*)$")
MEMBER_RE = re.compile(r"^(\w+)\s*:\s*([\w:]+\*?)\s*(?:=\s*([^\s]+))?\s*(.*)$")


class TableError(Exception):
    pass


class Member:
    def __init__(self, name, type_, default, flags, where):
        self.name = name
        self.type = type_
        self.default = default
        self.public = "pub" in flags
        self.hidden = "hidden" in flags
        self.where = where
        # follows=OTHER: a text that reads as the text OTHER of its class until either is set on
        # its own; only then is it kept, in the side table like a rare text.
        follows = [f for f in flags if f.startswith("follows=")]
        self.follows = follows[0][len("follows="):] if follows else None
        self.rare = "rare" in flags or self.follows is not None
        self.leader_of = None  # the member that follows this one
        bad = [f for f in flags if f not in ("pub", "rare", "hidden") and not f.startswith("follows=")]
        if bad:
            raise TableError(f"{where}: unknown member flag(s) {' '.join(bad)}")

    @property
    def field(self):
        return self.name if self.public else self.name + "_"

    @property
    def value(self):
        """The expression that reads the member inside its class."""
        return f"Get{self.name}()" if self.rare else self.field


class NodeClass:
    def __init__(self, name, base, kind, flags, table, line):
        self.name = name
        self.base = base
        self.kind = kind
        self.table = table
        self.line = line
        self.members = []
        self.ctors = []          # each a list of member names
        self.enums = []          # (name, [(enumerator, value)])
        self.types = []          # (name, C++ type)
        self.aliases = []        # (accessor, "get"|"set", member)
        self.statement = False
        self.ctype = False
        self.extern = False
        self.refcast = False
        self.hot = False
        self.show = None
        self.cast = None         # (header, line)
        for f in flags:
            if f == "stmt":
                self.statement = True
            elif f == "ctype":
                self.ctype = True
            elif f == "extern":
                self.extern = True
            elif f == "refcast":
                self.refcast = True
            elif f == "hot":
                self.hot = True
            elif f.startswith("show="):
                self.show = f[5:]
            elif f.startswith("cast="):
                m = re.match(r"^cast=(.+):(\d+)$", f)
                if not m:
                    raise TableError(f"{self.where}: cast wants cast=HEADER:LINE, not {f}")
                self.cast = (m.group(1), int(m.group(2)))
            else:
                raise TableError(f"{self.where}: unknown class flag {f}")

    @property
    def where(self):
        return f"{self.table}:{self.line}"

    @property
    def kind_function(self):
        return "M" + self.name[1:]

    def member(self, name):
        for m in self.members:
            if m.name == name:
                return m
        return None


def split_top(text, sep):
    """Splits at sep outside parentheses."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts if p.strip()]


def parse_member(cls, text, where):
    m = MEMBER_RE.match(text)
    if not m:
        raise TableError(f"{where}: cannot read member '{text}'")
    flags = m.group(4).split()
    member = Member(m.group(1), m.group(2), m.group(3), flags, where)
    member.owner = cls
    if cls.member(member.name):
        raise TableError(f"{where}: member {member.name} declared twice")
    cls.members.append(member)
    return member


def parse_continuation(cls, text, where):
    word, _, rest = text.partition(" ")
    rest = rest.strip()
    if word == "new":
        names = []
        for part in split_top(rest, ","):
            if ":" in part:
                names.append(parse_member(cls, part, where).name)
            else:
                names.append(part)
        cls.ctors.append(names)
    elif word == "enum":
        name, _, values = rest.partition(":")
        items = []
        for v in split_top(values, ","):
            e, _, val = v.partition("=")
            items.append((e.strip(), val.strip()))
        cls.enums.append((name.strip(), items))
    elif word == "type":
        name, _, cpp = rest.partition("=")
        cls.types.append((name.strip(), cpp.strip()))
    elif word in ("get", "set"):
        alias, _, member = rest.partition("=")
        cls.aliases.append((alias.strip(), word, member.strip()))
    else:
        for part in split_top(text, ";"):
            parse_member(cls, part, where)


def read_table(path):
    classes = []
    current = None
    stem = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            body = line.split("#", 1)[0].rstrip()
            if not body.strip():
                continue
            where = f"{stem}:{lineno}"
            if not line[0].isspace():
                m = HEADER_RE.match(body)
                if not m:
                    raise TableError(f"{where}: a row begins 'Class : Base = N', not '{body}'")
                current = NodeClass(m.group(1), m.group(2), int(m.group(3)), m.group(4).split(),
                                    stem, lineno)
                classes.append(current)
            else:
                if current is None:
                    raise TableError(f"{where}: continuation line before the first row")
                parse_continuation(current, body.strip(), where)
    return classes


# ---------------------------------------------------------------------------------------------
# Checks


def check(classes):
    by_name = {}
    kinds = {}
    for c in classes:
        if c.name in by_name:
            raise TableError(f"{c.where}: class {c.name} already in {by_name[c.name].where}")
        by_name[c.name] = c
        if c.extern:
            continue
        if c.kind in kinds:
            raise TableError(f"{c.where}: kind {c.kind} of {c.name} is already {kinds[c.kind].name}")
        kinds[c.kind] = c
    for c in classes:
        if c.extern:
            if c.name not in CORELIB_CLASSES:
                raise TableError(f"{c.where}: extern rows name CoreLib classes only")
            continue
        if c.name == "CcobNode":
            if c.members or c.ctors or c.kind != 0:
                raise TableError(f"{c.where}: CcobNode is kind 0 and written by hand (nodemodel/NodeBase.h)")
            continue
        if c.base not in by_name or by_name[c.base].extern:
            raise TableError(f"{c.where}: base {c.base} of {c.name} is not a NodeModel class")
        seen = {c.name}
        b = by_name[c.base]
        while b.name != "CcobNode":
            if b.name in seen:
                raise TableError(f"{c.where}: base chain of {c.name} loops")
            seen.add(b.name)
            b = by_name[b.base]
    # Names the dumps and CcobNode already use for a node's own fields.
    reserved = {"class", "start", "end", "children", "ExplicitEnd", "attributes", "createdBy",
                "cycle", "truncated"}
    for c in classes:
        for m in c.members:
            if m.name in reserved:
                raise TableError(f"{m.where}: member name {m.name} is taken by every node")
            if c.name != "CcobNode" and c.base in by_name and find_member(by_name[c.base], m.name, by_name):
                raise TableError(f"{m.where}: member {m.name} of {c.name} hides the one of a base class")
    rare_id = 0
    for c in classes:
        enum_names = {e for e, _ in c.enums} | {t for t, _ in c.types}
        for m in c.members:
            classify(m, by_name, enum_names, c)
            if m.follows is not None:
                leader = c.member(m.follows)
                if (m.role != "string" or leader is None or getattr(leader, "role", None) != "string" or leader.public
                        or leader.rare):
                    raise TableError(f"{m.where}: member {m.name} of {c.name} must be a text that follows a private "
                                     "text of its class declared before it")
                if any(o.follows is not None for o in c.members if o is not m):
                    raise TableError(f"{m.where}: {c.name} has a second member that follows another")
                leader.leader_of = m
            if m.rare:
                # Kept beside the node, reached through its accessors only.
                if m.role not in ("child", "ref", "string") or m.public:
                    raise TableError(f"{m.where}: rare member {m.name} of {c.name} must be a private child, reference or text")
                if m.default not in (None, "null"):
                    raise TableError(f"{m.where}: rare member {m.name} of {c.name} starts null")
                rare_id += 1
                m.rare_id = rare_id
            if m.hidden and (m.role != "ref" or m.public or m.rare):
                raise TableError(f"{m.where}: hidden member {m.name} of {c.name} must be a private reference")
        for names in c.ctors:
            for n in names:
                if not find_member(c, n, by_name):
                    raise TableError(f"{c.where}: constructor names unknown member {n}")
        for alias, kind, member in c.aliases:
            for name in split_top(member, ","):
                if not find_member(c, name, by_name):
                    raise TableError(f"{c.where}: accessor {alias} names unknown member {name}")
            if kind == "get" and "," in member:
                raise TableError(f"{c.where}: get {alias} names one member")
        if c.show and not find_member(c, c.show, by_name):
            raise TableError(f"{c.where}: show names unknown member {c.show}")
        if c.cast is None:
            # A class the fixed cast table does not name reports its own table row.
            c.cast = (f"nodemodel\\tables\\{os.path.splitext(c.table)[0]}", c.line)
    # The constructors of a hot class and of the classes above it are inline in the header (a
    # class below builds on its base's constructor); the others are defined in NodeClasses.cpp.
    # An inline constructor in another module holds the address of the class's virtual table,
    # which the loader looks up by name at every start of that module, whether or not a node of
    # the class is ever made; a call of a constructor in NodeModel is bound at the first call.
    for c in classes:
        c.inline_ctors = False
    for c in classes:
        if c.hot:
            b = c
            while b.name != "CcobNode" and not b.extern:
                b.inline_ctors = True
                b = by_name[b.base]
    return by_name


def find_member(c, name, by_name):
    while True:
        m = c.member(name)
        if m:
            return m
        if c.name == "CcobNode" or c.base not in by_name:
            return None
        c = by_name[c.base]


def classify(m, by_name, enum_names, owner):
    t = m.type
    if t in SCALARS:
        m.role, m.cpp = "scalar", SCALARS[t]
    elif t in enum_names or "::" in t:
        m.role, m.cpp = "scalar", t
    elif t == "String":
        m.role, m.cpp = "string", "String"
    elif t == "Strings":
        m.role, m.cpp = "strings", SPECIAL[t]
    elif t == "VarInfoMap":
        m.role, m.cpp = "varmap", SPECIAL[t]
    elif t == "NodeRefPList":
        m.role, m.cpp = "reflist", SPECIAL[t]
    elif t == "NodeRef*":
        m.role, m.cpp = "ref", "NodeRef*"
    elif t == "NodeRef":
        m.role, m.cpp = "slot", "NodeRefSlot"
    elif t.endswith("*") and (t[:-1] in by_name or t[:-1] in CORELIB_CLASSES):
        m.role, m.cpp = "child", t
    elif t in by_name or t in CORELIB_CLASSES:
        # Every node links itself into the node heap, which frees it on its own: a node inside
        # another would be freed twice, once at an address that was never allocated.
        raise TableError(f"{m.where}: member {m.name} of {owner.name} holds the node class {t} by value; "
                         f"write {t}*")
    else:
        raise TableError(f"{m.where}: unknown member type {t} in {owner.name}")


# ---------------------------------------------------------------------------------------------
# Layout
#
# A tree has several nodes per source line, so the members of each class are declared in the
# order that packs them best on the 64-bit Itanium ABI (GCC, Clang): a class's members follow the
# data of its base class without the base's tail padding, each at the next multiple of its
# alignment, and a node's size is a multiple of 8 (the virtual table pointer). The table order
# stays the order of the dump, the walk and the copy. NodeClasses.cpp asserts the sizes worked
# out here, so that a change of the base classes that spoils the packing shows at build time.

# Where CcobNode's data ends: CNode's pointer, positions and flag byte, then ExplicitEnd.
CCOBNODE_DATA_SIZE = 26

SIZES = {"string": (16, 8), "strings": (16, 8), "varmap": (48, 8), "reflist": (24, 8)}


def size_of(m):
    """(size, alignment) of a member on a 64-bit target."""
    if m.role == "scalar":
        return (1, 1) if m.cpp in ("bool", "std::uint8_t") else (4, 4)
    return SIZES.get(m.role, (8, 8))


def align_up(n, a):
    return -(-n // a) * a


def place(members, start):
    """The data size after laying out members from start, in the order given."""
    pos = start
    for m in members:
        size, align = size_of(m)
        pos = align_up(pos, align) + size
    return pos


def packed_order(members, start):
    """The members in the order that gives the smallest node, then the smallest data size (room
    for the classes below), then the order of the table."""
    by_align = sorted(members, key=lambda m: -size_of(m)[1])

    def gap_first():
        # Fill the rest of the current word with the small members first: bytes up to a multiple
        # of 4, then 4-byte members, then bytes; after that the largest alignment first, which
        # leaves no holes and puts the small members last, where a class below can follow them.
        pending, out, pos = list(by_align), [], start

        def take(m):
            nonlocal pos
            pending.remove(m)
            out.append(m)
            pos = place([m], pos)

        while pos % 8:
            bytes_ = [m for m in pending if size_of(m)[1] == 1]
            ints = [m for m in pending if size_of(m)[1] == 4 and align_up(pos, 4) + 4 <= align_up(pos, 8)]
            if pos % 4 and bytes_:
                take(bytes_[0])
            elif ints:
                take(ints[0])
            elif bytes_:
                take(bytes_[0])
            else:
                break
        for m in list(pending):
            take(m)
        return out

    candidates = [list(members), by_align, by_align[::-1], gap_first()]
    return min(candidates, key=lambda order: (align_up(place(order, start), 8), place(order, start),
                                              candidates.index(order)))


def lay_out(classes, by_name):
    """Gives each class its declaration order (c.layout), data size and size."""
    for c in ordered(classes, by_name):
        if c.name == "CcobNode":
            c.data_size = CCOBNODE_DATA_SIZE
            continue
        start = by_name[c.base].data_size
        c.layout = packed_order([m for m in c.members if not m.rare], start)
        c.data_size = max(start, place(c.layout, start))
        c.size = align_up(c.data_size, 8)


# ---------------------------------------------------------------------------------------------
# Output


def default_of(m):
    if m.default is not None:
        return "nullptr" if m.default == "null" else m.default
    if m.role in ("child", "ref"):
        return "nullptr"
    if m.role == "scalar":
        return "false" if m.cpp == "bool" else "0" if m.cpp in SCALARS.values() else "{}"
    return None


def param_type(m):
    if m.role in ("string", "strings", "varmap", "reflist", "slot"):
        return f"const {m.cpp}&"
    return m.cpp


def ordered(classes, by_name):
    done, out = set(), []

    def visit(c):
        if c.name in done:
            return
        if c.name != "CcobNode" and c.base in by_name:
            visit(by_name[c.base])
        done.add(c.name)
        out.append(c)

    for c in classes:
        if not c.extern:
            visit(c)
    return out


def ctor_text(c, names, by_name):
    members = [find_member(c, n, by_name) for n in names]
    own = [m for m in members if c.member(m.name)]
    inherited = [m for m in members if not c.member(m.name)]
    params = []
    # A parameter takes its member's default only when every later one has a default too.
    tail_ok = True
    defaults = [None] * len(members)
    for i in range(len(members) - 1, -1, -1):
        d = members[i].default
        if tail_ok and d is not None:
            defaults[i] = "nullptr" if d == "null" else d
        else:
            tail_ok = False
    for m, d in zip(members, defaults):
        p = f"{param_type(m)} {m.name[0].lower()}{m.name[1:]}_arg"
        params.append(p + (f" = {d}" if d is not None else ""))
    explicit = "explicit " if len(members) == 1 else ""
    # The initialisers follow the order of declaration; rare members are set in the body.
    rare = [m for m in own if m.rare]
    own = sorted((m for m in own if not m.rare), key=lambda m: c.layout.index(m))
    inherited = inherited + rare
    inits = ", ".join(f"{m.field}({m.name[0].lower()}{m.name[1:]}_arg)" for m in own)
    # Inherited private members are reached through their setters.
    body = "".join((f" {m.field} = " if m.public else f" Set{m.name}(") + f"{m.name[0].lower()}{m.name[1:]}_arg" + (";" if m.public else ");")
                   for m in inherited)
    # The most derived class's constructor runs last, so its answer is the one a node keeps.
    body += f" releasedWithoutDestructor_ = kPlainMembers && sizeof({c.name}) <= NodeHeap::kLargest;"
    definition = (f" : {inits}" if inits else "") + " {" + body + " }\n"
    if c.inline_ctors:
        return f"  {explicit}{c.name}({', '.join(params)})" + definition, ""
    plain = [p.split(" = ")[0] for p in params]
    return f"  {explicit}{c.name}({', '.join(params)});\n", f"{c.name}::{c.name}({', '.join(plain)})" + definition + "\n"


def default_able(c, names, by_name):
    return all(find_member(c, n, by_name).default is not None for n in names)


def accessor_text(m, get_name=None, set_name=None):
    out = []
    get_name = get_name or f"Get{m.name}"
    set_name = set_name or f"Set{m.name}"
    if m.follows is not None:
        leader = m.owner.member(m.follows)
        out.append(f"  const String& {get_name}() const {{ return textApart_ ? RareText({m.rare_id}) : {leader.field}; }}\n")
        out.append(f"  void {set_name}(const String& value) {{ SetRareText({m.rare_id}, value); textApart_ = true; }}\n")
        return out
    if m.leader_of is not None and m.role == "string":
        # The follower keeps the text it read until now before this one changes.
        f = m.leader_of
        out.append(f"  const String& {get_name}() const {{ return {m.field}; }}\n")
        out.append(f"  void {set_name}(const String& value) {{\n"
                   f"    if (!textApart_) {{ SetRareText({f.rare_id}, {m.field}); textApart_ = true; }}\n"
                   f"    {m.field} = value;\n  }}\n")
        return out
    if m.rare and m.role == "string":
        out.append(f"  const String& {get_name}() const {{ return RareText({m.rare_id}); }}\n")
        out.append(f"  void {set_name}(const String& value) {{ SetRareText({m.rare_id}, value); }}\n")
        return out
    if m.rare:
        out.append(f"  {m.cpp} {get_name}() const {{ return static_cast<{m.cpp}>(RareMember({m.rare_id})); }}\n")
        out.append(f"  void {set_name}({m.cpp} value) {{ SetRareMember({m.rare_id}, value); }}\n")
        return out
    if m.role in ("strings", "varmap", "reflist", "slot"):
        out.append(f"  {m.cpp}& {get_name}() {{ return {m.field}; }}\n")
        out.append(f"  const {m.cpp}& {get_name}() const {{ return {m.field}; }}\n")
    elif m.role == "string":
        out.append(f"  const String& {get_name}() const {{ return {m.field}; }}\n")
    else:
        out.append(f"  {m.cpp} {get_name}() const {{ return {m.field}; }}\n")
    if m.role == "child" and m.cpp == "CSequence*":
        # The list it replaces may be the empty placeholder the node was made with.
        out.append(f"  void {set_name}(CSequence* value) {{ CSequence::DropPlaceholder({m.field}, value); {m.field} = value; }}\n")
    elif m.role not in ("varmap", "reflist", "slot"):
        out.append(f"  void {set_name}({param_type(m)} value) {{ {m.field} = value; }}\n")
    return out


def class_decl(c, by_name):
    out = []
    base = "CType" if c.name == "CcobNode" else c.base
    out.append(f"// {c.where}\n")
    out.append(f"class {c.name} : public {base} {{\n public:\n")
    for name, items in c.enums:
        values = ", ".join(f"{e} = {v}" if v else e for e, v in items)
        out.append(f"  enum {name} : std::int32_t {{ {values} }};\n")
    for name, cpp in c.types:
        out.append(f"  using {name} = {cpp};\n")
    # Whether this class and those above it hold only members with nothing to free: then
    # NodeHeap::ReleaseAll need not run the destructor of a node of it.
    # A rare member is the side table's to free.
    own = "".join(f" && std::is_trivially_destructible_v<{m.cpp}>" for m in c.members if not m.rare)
    out.append(f"  static constexpr bool kPlainMembers = {base}::kPlainMembers{own};\n")
    # What the release frees of a node of it (NodeHeap::SizeEntry): its texts where they are the
    # only members with anything to free, which saves the call of the destructor.
    frees = f"{base}::ReleaseFrees()"
    for m in c.members:
        if m.rare:
            continue
        if m.role == "string":
            frees = f"NodeHeap::WithText({frees}, offsetof({c.name}, {m.field}))"
        else:
            frees = f"NodeHeap::WithMember<{m.cpp}>({frees})"
    out.append(f"  static constexpr NodeHeap::SizeEntry ReleaseFrees() {{\n    return {frees};\n  }}\n")
    for names in c.ctors or [[]]:
        out.append(ctor_text(c, names, by_name)[0])
    # Each class chooses for itself: one below would otherwise take the choice of its base.
    plain = f"kPlainMembers && sizeof({c.name}) <= NodeHeap::kLargest"
    frees = f"FreesOf<{c.name}>(size, ReleaseFrees())"
    out.append(f"  static void* operator new(std::size_t size) {{ return Allocate<{plain}>(size, {frees}); }}\n")
    out.append(f"  static void operator delete(void* p, std::size_t size) {{ Deallocate<{plain}>(p, size, {frees}); }}\n")
    out.append("\n")
    for m in c.members:
        if not m.public:
            out.extend(accessor_text(m))
    for alias, kind, member in c.aliases:
        names = split_top(member, ",")
        if kind == "set" and len(names) == 2 and c.member(names[1]) is not None and c.member(names[1]).follows == names[0]:
            # A text and the one that follows it set alike: the follower reads the text again.
            leader, follower = c.member(names[0]), c.member(names[1])
            drop = f"if (textApart_) {{ SetRareText({follower.rare_id}, String()); textApart_ = false; }}"
            out.append(f"  void {alias}(const String& value) {{ {leader.field} = value; {drop} }}\n")
            out.append(f"  void {alias}(String&& value) {{ {leader.field} = std::move(value); {drop} }}\n")
            continue
        if kind == "set" and len(names) > 1:
            ms = [find_member(c, n, by_name) for n in names]
            sets = " ".join(f"{m.field} = value;" if (c.member(m.name) or m.public) and not m.rare
                            else f"Set{m.name}(value);" for m in ms)
            out.append(f"  void {alias}({param_type(ms[0])} value) {{ {sets} }}\n")
            if ms[0].role == "string" and all((c.member(m.name) or m.public) and not m.rare for m in ms):
                # A text made for the call moves into the last member: one copy fewer. The others
                # are copied by construction, which takes a short text's bytes in one step, then
                # moved in (the members are mostly still empty: no room of theirs is kept).
                firsts = "".join(f"{m.field} = String(value); " for m in ms[:-1])
                out.append(f"  void {alias}(String&& value) {{ {firsts}{ms[-1].field} = std::move(value); }}\n")
            continue
        m = find_member(c, member, by_name)
        out.extend(a for a in accessor_text(m, alias, alias)
                   if (kind == "get") == (f" {alias}()" in a))
    out.append("\n")
    out.append(f"  int LocalMark() const override {{ return {c.kind}; }}\n")
    out.append(f"  bool IsKindOf(int kind) const override;\n")
    out.append(f"  const char* ClassName() const override {{ return \"{c.name}\"; }}\n")
    if c.statement:
        out.append("  bool IsStatement() const override { return true; }\n")
    if c.show:
        out.append("  String toString() const override;\n")
    out.append("  void ForEachSubNode(const std::function<void(CNode*)>& visit) override;\n")
    out.append("  CNode* Copy(NodeCopier& copier) const override;\n")
    out.append("\n protected:\n")
    if not any(default_able(c, names, by_name) for names in c.ctors or [[]]):
        # For the classes below it, which fill the inherited members themselves.
        out.append(f"  {c.name}() = default;\n")
    out.append("  void DumpFields(DumpSink& sink) const override;\n")
    out.append(f"  void CopySubNodes({c.name}& copy, NodeCopier& copier) const;\n")
    # The data members in packing order (see lay_out), each under its own access.
    access = None
    for m in c.layout:
        want = "public" if m.public else "private"
        if want != access:
            out.append(f"\n {want}:\n")
            access = want
        d = default_of(m)
        out.append(f"  {m.cpp} {m.field}" + (f" = {d}" if d is not None else "") + ";\n")
    out.append("};\n\n")
    return "".join(out)


def class_defs(c):
    out = []
    n = c.name
    base = c.base
    tests = [f"kind == CcobNode::iFamily + {c.kind}"]
    if c.ctype:
        tests.append("kind == MType()")
    out.append(f"bool {n}::IsKindOf(int kind) const {{\n  return {' || '.join(tests)} || {base}::IsKindOf(kind);\n}}\n\n")
    if c.show:
        m = c.member(c.show)
        field = m.value if m else c.show
        text = f"Whole(static_cast<int>({field}))" if m and m.role == "scalar" else field
        out.append(f"String {n}::toString() const {{ return String(ClassName()) + \" \" + {text}; }}\n\n")
    # ForEachSubNode
    out.append(f"void {n}::ForEachSubNode(const std::function<void(CNode*)>& visit) {{\n")
    out.append(f"  {base}::ForEachSubNode(visit);\n")
    for m in c.members:
        if m.role == "child" and m.rare:
            out.append(f"  if ({m.cpp} {m.field} = {m.value}) visit({m.field});\n")
        elif m.role == "child":
            out.append(f"  if ({m.field}) visit({m.field});\n")
        elif m.role == "varmap":
            out.append(f"  for (auto& entry : {m.field})\n    if (entry.second) visit(entry.second);\n")
    out.append("}\n\n")
    # Copy
    out.append(f"CNode* {n}::Copy(NodeCopier& copier) const {{\n")
    out.append(f"  auto* copy = new {n}(*this);\n")
    out.append("  // Remembered before the members are copied, so that a node reached again on the way\n")
    out.append("  // (a reference back up the tree) finds this copy.\n")
    out.append("  copier.Remember(this, copy);\n")
    out.append("  CopySubNodes(*copy, copier);\n  return copy;\n}\n\n")
    out.append(f"void {n}::CopySubNodes({n}& copy, NodeCopier& copier) const {{\n")
    out.append(f"  {base}::CopySubNodes(copy, copier);\n")
    for m in c.members:
        if m.hidden:
            out.append(f"  copy.{m.field} = nullptr;\n")
        elif m.rare and m.role in ("child", "ref"):
            out.append(f"  copy.Set{m.name}(CopyNodeAs(copier, {m.value}));\n")
        elif m.role in ("child", "ref"):
            out.append(f"  copy.{m.field} = CopyNodeAs(copier, {m.field});\n")
        elif m.role == "varmap":
            out.append(f"  copy.{m.field}.clear();\n")
            out.append(f"  for (const auto& [var, info] : {m.field})\n")
            out.append(f"    copy.{m.field}[CopyNodeAs(copier, var)] = CopyNodeAs(copier, info);\n")
        elif m.role == "reflist":
            out.append(f"  for (NodeRef*& ref : copy.{m.field}.Items()) ref = CopyNodeAs(copier, ref);\n")
        elif m.role == "slot":
            out.append(f"  copy.{m.field}.reset(CopyNodeAs(copier, {m.field}.get()));\n")
    if not any(m.role in ("child", "ref", "varmap", "reflist", "slot") for m in c.members):
        out.append("  (void)copy;\n  (void)copier;\n")
    out.append("}\n\n")
    # DumpFields
    out.append(f"void {n}::DumpFields(DumpSink& sink) const {{\n")
    out.append(f"  {base}::DumpFields(sink);\n")
    for m in (m for m in c.members if not m.hidden):
        q = f"\"{m.name}\""
        if m.role == "scalar":
            out.append(f"  sink.Field({q}, static_cast<long long>({m.field}));\n")
        elif m.role == "string":
            out.append(f"  sink.Field({q}, {m.value}.str());\n")
        elif m.role == "strings":
            out.append(f"  sink.Field({q}, JoinNames({m.field}));\n")
        elif m.role == "child":
            out.append(f"  sink.Child({q}, {m.value});\n")
        elif m.role == "ref" and m.rare:
            out.append(f"  {{\n    const NodeRef* {m.field} = {m.value};\n"
                       f"    sink.Reference({q}, {m.field} ? {m.field}->GetNode() : nullptr);\n  }}\n")
        elif m.role == "ref":
            out.append(f"  sink.Reference({q}, {m.field} ? {m.field}->GetNode() : nullptr);\n")
        elif m.role == "varmap":
            out.append(f"  sink.Field({q}, static_cast<long long>({m.field}.size()));\n")
        elif m.role == "reflist":
            out.append(f"  sink.Field({q}, JoinTargets({m.field}));\n")
        elif m.role == "slot":
            out.append(f"  sink.Reference({q}, {m.field}->GetNode());\n")
    out.append("}\n\n")
    return "".join(out)


def factory_args(c, by_name):
    if not c.ctors:
        return ""
    args = []
    for name in c.ctors[0]:
        m = find_member(c, name, by_name)
        if m.role in ("child", "ref"):
            args.append(f"static_cast<{m.cpp}>(nullptr)")
        elif m.cpp in {e for e, _ in m.owner.enums} | {t for t, _ in m.owner.types}:
            args.append(f"{m.owner.name}::{m.cpp}{{}}")
        else:
            args.append(f"{m.cpp}{{}}")
    return ", ".join(args)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


BANNER = "// Generated by tools/nodegen from platform/nodemodel/tables; edit the tables, not this file.\n"


def generate(classes, by_name, out_dir):
    gen = [c for c in ordered(classes, by_name) if c.name != "CcobNode"]
    node_classes = [c for c in classes if not c.extern and c.name != "CcobNode"]

    h = [BANNER, "#pragma once\n#include <cstddef>\n#include <cstdint>\n#include <functional>\n#include <map>\n#include <type_traits>\n\n",
         "#include \"corelib/Containers.h\"\n#include \"nodemodel/NodeBase.h\"\n\n"]
    for c in sorted(node_classes, key=lambda c: c.name):
        h.append(f"class {c.name};\n")
    h.append("\n// Kind functions: the kind number of each class.\n")
    for c in sorted(node_classes, key=lambda c: c.kind):
        h.append(f"inline int {c.kind_function}() {{ return CcobNode::iFamily + {c.kind}; }}\n")
    h.append("\n")
    # ReleaseFrees finds the texts with offsetof: the classes are not of standard layout (a
    # virtual table), and GCC and Clang place their members as for one that is.
    h.append("#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n")
    for c in gen:
        h.append(class_decl(c, by_name))
    h.append("#pragma GCC diagnostic pop\n\n")
    h.append("// Every generated class, for the tests and tools that walk the whole model.\n")
    h.append("struct NodeClassInfo {\n  const char* name;\n  const char* base;\n  int kind;\n"
             "  CNode* (*make)();  // built with its first constructor and empty arguments\n};\n")
    h.append("const NodeClassInfo* NodeClassTable(int& count);\n")
    write_if_changed(os.path.join(out_dir, "nodemodel", "NodeClasses.h"), "".join(h))

    cpp = [BANNER, "#include \"nodemodel/NodeClasses.h\"\n\n#include <cstdint>\n\n#include \"corelib/CNode.h\"\n\n"]
    cpp.append("namespace {\n\n// Names in entry order (the one added last first), as one field of a dump.\n")
    cpp.append("std::string JoinNames(const ArrayOf<StringEntry, String>& names) {\n"
               "  std::string out;\n"
               "  for (StringEntry* e = names.Head(); e; e = e->next) {\n"
               "    if (!out.empty()) out += ' ';\n    out += e->GetValue().str();\n  }\n"
               "  return out;\n}\n\n")
    cpp.append("// The targets of a reference list as one field, so that a JSON member is never repeated.\n")
    cpp.append("std::string JoinTargets(const NodeRefPList& refs) {\n"
               "  std::string out;\n"
               "  for (const NodeRef* ref : refs.Items()) {\n"
               "    if (!out.empty()) out += \", \";\n"
               "    const CNode* target = ref ? ref->GetNode() : nullptr;\n"
               "    out += target ? target->toString().str() : std::string(\"null\");\n  }\n"
               "  return out;\n}\n\n")
    cpp.append("}  // namespace\n\n")
    # The constructors defined here come first, side by side: a short run calls a few of them,
    # which then share a few pages of code instead of one page each.
    for c in gen:
        cpp.extend(ctor_text(c, names, by_name)[1] for names in c.ctors or [[]])
    for c in gen:
        cpp.append(class_defs(c))
    cpp.append("// The sizes the generator packed the members for (64-bit Itanium ABI).\n"
               "#if defined(__GXX_ABI_VERSION) && UINTPTR_MAX == UINT64_MAX\n")
    for c in gen:
        cpp.append(f"static_assert(sizeof({c.name}) == {c.size});\n")
    cpp.append("#endif\n\n")
    # Made on the heap at the first call: as an initialised array the table would be relocated
    # data that every start of the library writes, and as a static one it would be .bss large
    # enough to need a mapping of its own, for the tests that are its only readers.
    table = sorted(node_classes, key=lambda c: c.kind)
    cpp.append("const NodeClassInfo* NodeClassTable(int& count) {\n"
               f"  constexpr int kCount = {len(table)};\n"
               "  static const NodeClassInfo* const made = [] {\n"
               "    NodeClassInfo* table = new NodeClassInfo[kCount];\n")
    for i, c in enumerate(table):
        cpp.append(f"    table[{i}] = {{\"{c.name}\", \"{c.base}\", {c.kind}, [] () -> CNode* {{ return new {c.name}({factory_args(c, by_name)}); }}}};\n")
    cpp.append("    return table;\n  }();\n"
               "  count = kCount;\n  return made;\n}\n")
    write_if_changed(os.path.join(out_dir, "NodeClasses.cpp"), "".join(cpp))

    inc = [BANNER, "// Included by frame/nodes/NodeCasts.h after `CheckedNodeCast`.\n\n"]
    for c in sorted(classes, key=lambda c: c.name):
        header, line = c.cast
        hdr = header.replace("\\", "\\\\")
        fn = "M" + c.name[1:]
        args = f"{fn}(), \"{hdr}\", {line}, \"node->IsKindOf( {fn}() )\""
        inc.append(f"inline {c.name}* To{c.name}(CNode* node) {{\n"
                   f"  return CheckedNodeCast<{c.name}>(node, {args});\n}}\n")
        if c.refcast:
            inc.append(f"inline {c.name}* RefTo{c.name}(NodeRef* ref) {{\n"
                       f"  return CheckedNodeCast<{c.name}>(ref ? ref->GetNode() : nullptr, {args});\n}}\n")
    write_if_changed(os.path.join(out_dir, "nodemodel", "NodeCasts.inc"), "".join(inc))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--check", action="store_true", help="check the tables, write nothing")
    ap.add_argument("tables", nargs="+")
    args = ap.parse_args()
    try:
        classes = []
        for t in args.tables:
            classes.extend(read_table(t))
        by_name = check(classes)
        if "CcobNode" not in by_name or by_name["CcobNode"].kind != 0:
            raise TableError("the tables must hold CcobNode with kind 0")
    except TableError as e:
        print(f"nodegen: {e}", file=sys.stderr)
        return 1
    if not args.check:
        lay_out(classes, by_name)
        generate(classes, by_name, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
