#!/usr/bin/env python3
"""What the program's WebAssembly is made of: the size of each function's
code, summed by where it comes from, from a module whose name section was
kept (linked with --profiling-funcs; bench/web/size_map.sh builds one).

    size_map.py pelmora.wasm [TOP]
"""
import collections
import re
import subprocess
import sys


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8  # magic and version
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(body, at)
            at += length
        kind = body[at]
        at += 1
        if kind == 0:  # function: its type index
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:  # global: type, mutability
            at += 2
        else:  # tag: attribute, type index
            at += 1
            _, at = leb(body, at)
    return functions


def function_names(body):
    name_length, at = leb(body, 0)
    if body[at:at + name_length] != b'name':
        return None
    at += name_length
    names = {}
    while at < len(body):
        kind = body[at]
        size, at = leb(body, at + 1)
        if kind == 1:
            count, inner = leb(body, at)
            for _ in range(count):
                index, inner = leb(body, inner)
                length, inner = leb(body, inner)
                names[index] = body[inner:inner + length].decode('utf-8', 'replace')
                inner += length
        at += size
    return names


# Where a function comes from, by its demangled name, first match wins.
ORIGINS = [
    ('ours: sentences, profile', r'^pelmora::(SentenceFile|SentenceIndex|ProfileFile|Profile|ReadSentence|Drawn|Playable|List|Judge|PickSentence|GetAppDir|SentenceFilePath)'),
    ('ours: --check', r'^pelmora::.*(Check|Finding|Report|Name|Guess|Wording|Describe)'),
    ('ours: text conversion', r'^pelmora::.*(Cp932|Utf|Euc|Iso2022|Encoding|Decode|Encode|Visible|SystemText)'),
    ('ours: quiz, puzzle, web entry', r'^(pelmora::|pelmora_|PageQuiz)'),
    ('libc++: iostream, locale', r'^std::.*(locale|ctype|ios|stream|streambuf|num_put|num_get|facet|codecvt|moneypunct|numpunct|time_get|time_put|messages|collate)'),
    ('libc++: strings', r'^std::.*(basic_string|char_traits|to_string|sto[ilduf])'),
    ('libc++: filesystem', r'^std::.*(filesystem)'),
    ('libc++: containers, algorithms', r'^std::.*(vector|deque|map|__tree|__hash|sort|optional|function|shared_ptr|__shared)'),
    ('libc++: other', r'^std::'),
    ('C++ runtime: exceptions, RTTI, new', r'^(__cxa|__cxxabiv1|__gxx|_Unwind|__cxx|operator new|operator delete|typeinfo|vtable|__dynamic_cast|std::terminate|abort_message|__cxx_global)'),
    ('C library: memory', r'^(dlmalloc|dlfree|dlrealloc|malloc|free|realloc|calloc|sbrk|emscripten_builtin|internal_memalign|posix_memalign|aligned_alloc|tmalloc|prepend_alloc|emscripten_resize)'),
    ('C library: formatting', r'^(printf|vfprintf|snprintf|vsnprintf|fmt_|pop_arg|out|pad|printf_core|wcrtomb|wctomb|__fwrite|fwrite|frexp|strtod|strtof|strtold|__floatscan|scanexp|decfloat|hexfloat|__shgetc|__shlim|__intscan|strtol|strtoul|strtoll|strtoull|__strto)'),
]


def origin(name):
    for label, pattern in ORIGINS:
        if re.search(pattern, name):
            return label
    return 'C library and the rest' if not name.startswith('$') else 'unnamed'


def main():
    data = open(sys.argv[1], 'rb').read()
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    imports = 0
    bodies = []
    names = {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            count, at = leb(body, 0)
            for _ in range(count):
                size, start = leb(body, at)
                bodies.append(size + (start - at))
                at = start + size
        elif kind == 0:
            names = function_names(body) or names
    if not names:
        sys.exit(f'{sys.argv[1]} has no function names: link it with --profiling-funcs')
    mangled = [names.get(imports + i, f'${imports + i}') for i in range(len(bodies))]
    demangled = subprocess.run(['llvm-cxxfilt-14'], input='\n'.join(mangled), capture_output=True, text=True,
                               check=True).stdout.split('\n')
    by_origin = collections.Counter()
    for name, size in zip(demangled, bodies):
        by_origin[origin(name)] += size
    total = sum(bodies)
    print(f'{sys.argv[1]}: {len(data):,} bytes, of which code {total:,} bytes in {len(bodies)} functions')
    for label, size in by_origin.most_common():
        print(f'  {size:9,} {100 * size / total:5.1f}%  {label}')
    print(f'the {top} largest functions:')
    for size, name in sorted(zip(bodies, demangled), reverse=True)[:top]:
        print(f'  {size:9,}  {name[:110]}')


main()
