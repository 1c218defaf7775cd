#!/usr/bin/env python3
"""Makes a linked program name its own shared libraries by their place beside it.

    name_libraries_by_origin.py PROGRAM

The program is linked with a run path of one element per library of the build it may need,
"$ORIGIN/../lib/libX.so" (cobol_program_names_its_libraries in CobolLinking.cmake). This script
points each needed-library entry naming one of those files at its element, splits the run path
into those names and removes the run path. The loader then opens the build's libraries by path
and finds the system libraries in its cache, without trying the run path directory and ten
processor-specific subdirectories of it for every library (about 22 failing system calls at every
start). A library of the build that the program needs but the run path does not name would no
longer be found: the script refuses it, as it refuses anything it does not understand.

Only little-endian ELF64 files (x86-64, AArch64) are handled.
"""
import os
import struct
import sys

DT_NULL, DT_NEEDED, DT_STRTAB, DT_STRSZ, DT_RPATH, DT_RUNPATH = 0, 1, 5, 10, 15, 29
PT_LOAD, PT_DYNAMIC = 1, 2
ORIGIN_LIB = "$ORIGIN/../lib/"


def fail(program, message):
    sys.exit(f"name_libraries_by_origin.py: {program}: {message}")


def main(program):
    with open(program, "rb") as f:
        data = bytearray(f.read())
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        fail(program, "not a little-endian ELF64 file")
    (phoff,) = struct.unpack_from("<Q", data, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
    loads, dynamic = [], None
    for i in range(phnum):
        p_type, _, p_offset, p_vaddr, _, p_filesz, _, _ = struct.unpack_from("<IIQQQQQQ", data, phoff + i * phentsize)
        if p_type == PT_LOAD:
            loads.append((p_vaddr, p_offset, p_filesz))
        elif p_type == PT_DYNAMIC:
            dynamic = (p_offset, p_filesz)
    if dynamic is None:
        fail(program, "no dynamic section")

    def file_offset(address):
        for vaddr, offset, size in loads:
            if vaddr <= address < vaddr + size:
                return address - vaddr + offset
        fail(program, f"address {address:#x} lies in no loaded segment")

    entries = [list(struct.unpack_from("<qQ", data, dynamic[0] + 16 * i)) for i in range(dynamic[1] // 16)]
    # Up to the first null entry; the linker may leave more of them after it as room.
    count = next((i for i, (tag, _) in enumerate(entries) if tag == DT_NULL), None)
    if count is None:
        fail(program, "the dynamic section has no end")
    used = entries[:count]
    tags = {tag: value for tag, value in used}
    if DT_RPATH in tags:
        fail(program, "an old-style run path (DT_RPATH)")
    run_paths = [value for tag, value in used if tag == DT_RUNPATH]
    if len(run_paths) != 1:
        fail(program, "not linked with one run path naming its libraries")
    strtab, strsz = file_offset(tags[DT_STRTAB]), tags[DT_STRSZ]

    def string_at(offset):
        if offset >= strsz:
            fail(program, "a string outside the string table")
        end = data.index(b"\0", strtab + offset)
        return data[strtab + offset:end].decode()

    run_path = string_at(run_paths[0])
    slots = {}
    position = run_paths[0]
    for element in run_path.split(":"):
        if not element.startswith(ORIGIN_LIB) or "/" in element[len(ORIGIN_LIB):]:
            fail(program, f"run path element '{element}' names no library beside the program")
        slots[element[len(ORIGIN_LIB):]] = position
        position += len(element) + 1

    library_directory = os.path.join(os.path.dirname(os.path.abspath(program)), "..", "lib")
    renamed = []
    for entry in used:
        if entry[0] != DT_NEEDED:
            continue
        name = string_at(entry[1])
        if name in slots:
            entry[1] = slots[name]
            renamed.append(name)
        elif os.path.exists(os.path.join(library_directory, name)):
            fail(program, f"needs {name}, a library of the build, which the run path does not name")
    if not renamed:
        fail(program, "needs none of the libraries its run path names")

    # The elements become strings of their own: each ':' ends one.
    start = strtab + run_paths[0]
    for i in range(start, start + len(run_path)):
        if data[i] == ord(":"):
            data[i] = 0
    kept = [entry for entry in used if entry[0] != DT_RUNPATH]
    kept += [[DT_NULL, 0]] * (len(entries) - len(kept))
    for i, (tag, value) in enumerate(kept):
        struct.pack_into("<qQ", data, dynamic[0] + 16 * i, tag, value)

    temporary = program + ".naming"
    with open(temporary, "wb") as f:
        f.write(data)
    os.chmod(temporary, os.stat(program).st_mode)
    os.replace(temporary, program)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: name_libraries_by_origin.py PROGRAM")
    main(sys.argv[1])
