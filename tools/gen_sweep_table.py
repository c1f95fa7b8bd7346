#!/usr/bin/env python3
"""Describe every exported function of the public headers for the interface sweep.

Reads the prototypes of include/*.h, classifies each parameter (source or
destination array with its element type, length, step, region size, scale,
rounding mode, record pointer, ...) and writes a C++ table that
tests/sweep/sweep_test.cpp includes: one entry per export with a thunk that
calls it from a generic argument array.

What a prototype does not say (an array of 2 x len elements, the dimensions of
a matrix product, a work buffer's size) comes from the side table
tests/sweep/sweep_table.txt, whose lines are

    <function regex> <parameter name> <kind> [key=value ...]

(the first line matching a function and parameter wins over the default
classification; see the table's header for the kinds and keys). Lines of the
kind noalias name the source and destination pairs of an export that the
sweep's alias pass does not call with one array for both, followed by the
reason in words; on a hand-driven (manual) export the reason is printed as
the reason it is left out of the pass. A prototype
the script cannot classify is still listed, as "not described", with the
reason; the sweep prints those names.

Usage: gen_sweep_table.py --table tests/sweep/sweep_table.txt \
           --out <build>/sweep_table.inc include/daxo_core.h include/daxo_signal.h ...
"""

import argparse
import re
import sys

# C element types: (size expression, component class). The class selects how
# the sweep fills a source: 'i' random bytes, 'f' float components, 'd' double
# components.
ELEMENTS = {
    'uint8_t': 'i', 'int8_t': 'i', 'uint16_t': 'i', 'int16_t': 'i',
    'uint32_t': 'i', 'int32_t': 'i', 'uint64_t': 'i', 'int64_t': 'i',
    'char': 'i', 'unsigned char': 'i', 'int': 'i', 'unsigned': 'i',
    'float': 'f', 'double': 'd',
    'Daxo16f': 'i', 'Daxo24u': 'i', 'Daxo24s': 'i',
    'Daxo8sc': 'i', 'Daxo16sc': 'i', 'Daxo32sc': 'i', 'Daxo64sc': 'i',
    'Daxo32fc': 'f', 'Daxo64fc': 'd',
    'DaxoDecimal64': 'i', 'DaxoDecimal128': 'i',
    'zam_fftf_complex': 'f', 'zam_fft_complex': 'd',
    'void': 'i',
}
INTEGERS = {'int', 'unsigned', 'int8_t', 'uint8_t', 'int16_t', 'uint16_t', 'int32_t',
            'uint32_t', 'int64_t', 'uint64_t', 'DaxoStatus', 'DaxoRoundMode', 'DaxoHint',
            'DaxoCmpOp', 'DaxoiAxis', 'DaxoiBorderType', 'DaxoDataType', 'DaxoAlgType',
            'zam_fftf_r2r_kind', 'zam_fft_r2r_kind', 'unsigned int'}
FLOATS = {'float', 'double'}
STRUCTS = {'Daxo16f', 'Daxo24u', 'Daxo24s', 'Daxo8sc', 'Daxo16sc', 'Daxo32sc', 'Daxo64sc',
           'Daxo32fc', 'Daxo64fc', 'DaxoDecimal128', 'DaxoiSize', 'DaxoiPoint'}

ALL_NAMES = set()
HEADER_LIB = {'daxo_core.h': 'core', 'daxo_signal.h': 'signal', 'daxo_image.h': 'image',
              'zam_vml.h': 'vml', 'zam_fft.h': 'fft'}

# Kinds known to the sweep (tests/sweep/sweep_test.cpp, enum Kind).
KINDS = {'src', 'dst', 'srcdst', 'out', 'opt', 'len', 'dim', 'enum', 'num', 'scale',
         'roi', 'step', 'img', 'planes', 'steps', 'free', 'ignore', 'rec', 'newrec', 'recfree'}
CODE_KEYS = ('count', 'make', 'wrong', 'release', 'wrongrelease')


class Param:
    def __init__(self, text, index):
        self.text = text
        self.index = index
        t = ' '.join(text.split())
        m = re.match(r'^(.*?)(\w+)\s*(\[\s*(\d*)\s*\])?$', t)
        if not m or t == 'void':
            raise ValueError('cannot read parameter "%s"' % text)
        self.name = m.group(2)
        self.array = int(m.group(4)) if m.group(3) and m.group(4) else (1 if m.group(3) else 0)
        ctype = m.group(1).strip()
        self.ctype = ctype
        stars = ctype.count('*') + (1 if m.group(3) else 0)
        base = re.sub(r'\bconst\b', ' ', ctype.replace('*', ' '))
        base = ' '.join(base.split())
        self.base = base
        self.stars = stars
        self.const = ctype.startswith('const') or re.search(r'\bconst\s*\*', ctype) is not None \
            and ctype.count('*') == 1
        # full C type to cast a slot to
        if m.group(3):
            # T *const p[3] decays to T *const *
            self.cast = ctype + ' *'
        else:
            self.cast = ctype
        if base == 'DaxoNullMask':
            self.base, self.stars, self.const = 'uint8_t', 1, True


class Func:
    def __init__(self, lib, ret, name, params):
        self.lib, self.ret, self.name, self.params = lib, ret, name, params
        self.kinds = []       # per parameter: (kind, dict of keys)
        self.problem = None
        self.noalias = []     # (pair regex, reason) of the alias pass


def read_prototypes(path, lib):
    text = open(path).read()
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'//[^\n]*', ' ', text)
    funcs = []
    for m in re.finditer(r'DAXO_API\s+([^;{}]*?)\s*;', text, flags=re.S):
        proto = ' '.join(m.group(1).split())
        if proto.startswith('extern'):
            continue  # exported data
        pm = re.match(r'^(.*?)\b(\w+)\s*\((.*)\)$', proto)
        if not pm:
            funcs.append(Func(lib, '', proto, []))
            funcs[-1].problem = 'unreadable prototype'
            continue
        ret, name, args = pm.group(1).strip(), pm.group(2), pm.group(3).strip()
        f = Func(lib, ret, name, [])
        try:
            if args and args != 'void':
                f.params = [Param(a, i) for i, a in enumerate(split_args(args))]
        except ValueError as e:
            f.problem = str(e)
        funcs.append(f)
    return funcs


def split_args(args):
    out, depth, cur = [], 0, ''
    for ch in args:
        if ch in '([':
            depth += 1
        elif ch in ')]':
            depth -= 1
        if ch == ',' and depth == 0:
            out.append(cur)
            cur = ''
        else:
            cur += ch
    out.append(cur)
    return [a.strip() for a in out]


def read_table(path):
    """The classification rules, and the noalias rules: (function regex,
    pair regex over "source:destination", reason)."""
    rules, noalias = [], []
    for ln, line in enumerate(open(path), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) < 3:
            sys.exit('%s:%d: expected "<regex> <param> <kind> [key=value...]"' % (path, ln))
        if parts[2] == 'noalias':
            if len(parts) < 4:
                sys.exit('%s:%d: noalias needs a reason' % (path, ln))
            pairs = '.*:.*' if parts[1] == '*' else parts[1]
            if pairs.count(':') != 1:
                sys.exit('%s:%d: noalias pairs are "*" or "<source>:<destination>"' % (path, ln))
            noalias.append((re.compile(parts[0] + r'$'), pairs, ' '.join(parts[3:])))
            continue
        keys = {}
        for kv in parts[3:]:
            if '=' not in kv:
                sys.exit('%s:%d: bad key "%s"' % (path, ln, kv))
            k, v = kv.split('=', 1)
            keys[k] = v
        if parts[2] not in KINDS and parts[2] not in ('manual', 'skip'):
            sys.exit('%s:%d: unknown kind "%s"' % (path, ln, parts[2]))
        rules.append((re.compile(parts[0] + r'$'), parts[1], parts[2], keys))
    return rules, noalias


def image_layouts(name):
    """Channel layouts of an image function from its suffix: (src, dst, flags)."""
    for tok in reversed(name.split('_')):
        m = re.match(r'^((?:AC4|C\d|P\d))((?:AC4|C\d|P\d|C))?(M|I|CM)?(R?)s?$', tok)
        if m and (m.group(4) or m.group(1).startswith('P') or m.group(2)):
            src = m.group(1)
            dst = m.group(2) or src
            if dst == 'C':  # channel of interest: both sides have src channels
                dst = src
            return src, dst, m.group(3) or ''
    return None


def channels(layout):
    """Elements per pixel of one plane, and the plane count."""
    if layout.startswith('P'):
        return 1, int(layout[1])
    if layout == 'AC4':
        return 4, 1
    return int(layout[1]), 1


def param_channels(layout):
    # parameter arrays and per-channel results of an AC4 form hold 3 values
    if layout == 'AC4':
        return 3
    n, planes = channels(layout)
    return max(n, planes)


class Virtual:
    """A value the sweep chooses that is no argument (e.g. the order a record
    is made for); counts and record expressions may use it."""
    def __init__(self, name, index):
        self.name, self.index, self.text = name, index, name
        self.ctype, self.base, self.stars, self.array, self.const = 'int', 'int', 0, 0, False
        self.cast = 'int'
        self.virtual = True


def release_for(f, all_names):
    """The Release function paired with an Init function, by name."""
    cand = f.name.replace('Init', 'Release')
    while True:
        if cand in all_names:
            return cand
        if '_' not in cand.split('Release', 1)[-1]:
            return None
        cand = cand.rsplit('_', 1)[0]


def classify(f, rules, all_names=()):
    for rx, pname, rkind, rkeys in rules:
        if pname.startswith('@') and rx.match(f.name) and pname[1:] not in [p.name for p in f.params]:
            v = Virtual(pname[1:], len(f.params))
            f.params.append(v)
    names = [p.name for p in f.params]
    lay = image_layouts(f.name) if f.lib == 'image' else None
    for rx, pname, rkind, rkeys in rules:
        if rkind in ('manual', 'skip') and rx.match(f.name):
            f.problem = rkind
            return
    for p in f.params:
        kind, keys = None, {}
        for rx, pname, rkind, rkeys in rules:
            if pname.startswith('@'):
                pname = pname[1:]
            if re.fullmatch(pname.replace('*', '.*') if pname == '*' else pname, p.name) \
                    and rx.match(f.name):
                if rkind in ('manual', 'skip'):
                    f.problem = rkind
                    return
                m = rx.match(f.name)
                # {1}, {2}, ... stand for the groups of the function's regex
                kind = rkind
                keys = {k: re.sub(r'\{(\d)\}', lambda g: m.group(int(g.group(1))) or '', v)
                        for k, v in rkeys.items()}
                break
        if kind is None:
            kind, keys = default_kind(f, p, names, lay)
        if kind == 'newrec' and 'release' not in keys:
            rel = release_for(f, all_names)
            if rel is None:
                f.problem = 'no Release function for %s' % p.name
                return
            keys['release'] = rel
        if kind == 'rec' and 'make' not in keys:
            f.problem = 'record %s (%s): no make= in the table' % (p.name, p.ctype)
            return
        if kind == 'rec' and 'release' not in keys:
            m = re.match(r'^(\w+)\(', keys['make'])
            rel = release_for(Func(f.lib, '', m.group(1), []), all_names) if m else None
            if rel is None:
                f.problem = 'no Release function for the record %s' % p.name
                return
            keys['release'] = rel
        if kind is None:
            f.problem = 'parameter %s (%s)' % (p.name, p.ctype)
            return
        # element type of an array
        if kind in ('src', 'dst', 'srcdst', 'out', 'opt', 'img', 'planes') and 'elem' not in keys:
            if p.base not in ELEMENTS or p.stars < 1:
                f.problem = 'element type of %s (%s)' % (p.name, p.ctype)
                return
        f.kinds.append((kind, keys))


def length_name(names):
    for n in ('len', 'n'):
        if n in names:
            return n
    return None


def default_kind(f, p, names, lay):
    n, t = p.name, p.base
    if f.lib == 'image' and lay:
        src, dst, flags = lay
        if p.stars == 0 and t == 'DaxoiSize' and n == 'roiSize':
            return 'roi', {}
        if p.stars == 0 and t == 'int' and re.match(r'^(src|dst|srcDst|mask)Step$', n):
            return 'step', {'of': {'src': 'pSrc', 'dst': 'pDst', 'srcDst': 'pSrcDst', 'mask': 'pMask'}[n[:-4]]}
        if p.stars == 1 and p.array == 0 and n in ('pSrc', 'pDst', 'pSrcDst'):
            layout = dst if n == 'pDst' else src
            if layout.startswith('P'):
                return None, {}
            return 'img', {'layout': layout, 'const': '1' if p.const else '0'}
        if p.stars == 1 and n == 'pMask' and p.base == 'uint8_t':
            return 'img', {'layout': 'C1', 'const': '1'}
        if n in ('pSrc', 'pDst') and p.array:
            layout = dst if n == 'pDst' else src
            if not layout.startswith('P'):
                return None, {}
            return 'planes', {'layout': layout, 'const': '1' if p.const else '0'}
        if p.stars == 1 and p.array and re.match(r'^(src|dst)Step$', n):
            return 'steps', {'of': 'pSrc' if n == 'srcStep' else 'pDst'}
        if p.stars == 1 and p.array == 0 and t in ELEMENTS and t not in ('void',):
            # per-channel parameter arrays and results
            count = str(param_channels(src))
            if p.const:
                return 'src', {'count': count}
            return 'out', {'count': count}
    if f.lib in ('signal', 'core', 'vml'):
        lname = length_name(names)
        if p.stars == 0 and n == lname and t == 'int':
            return 'len', {}
        if p.stars == 1 and t in ELEMENTS and lname:
            if re.match(r'^(src\d?|src(Re|Im|Magn|Phase)|pSrc\d?|a|b|pVals|data)$', n) or \
                    (re.match(r'^(srcDst|pSrcDst|src_dst)\d?$', n) and not p.const):
                return ('src' if p.const else 'srcdst'), {'count': lname}
            if n == 'nullMask':
                return 'opt', {'count': lname}
            if re.match(r'^(dst\d?|dst(Re|Im|Idx|Val|Magn|Phase|Mod)|pDst\d?|r|s|c|pOutVals|pOutIndexes)$', n):
                return 'dst', {'count': lname}
            if re.match(r'^(srcDst|pSrcDst|src_dst)\d?$', n):
                return 'srcdst', {'count': lname}
            if re.match(r'^p[A-Z]\w*$', n) and not p.const:
                return 'out', {'count': '1'}
    # records: made by an Init function (released by its Release), freed by a
    # Release function
    record = p.base not in ELEMENTS or n in ('pBuffer', 'ppBuf', 'ppBuffer')
    if p.stars == 2 and record and 'Init' in f.name and not p.const:
        return 'newrec', {}
    if p.stars == 1 and p.base not in ELEMENTS and p.base not in STRUCTS and 'Release' in f.name \
            and len(names) == 1:
        return 'recfree', {}
    if p.stars == 1 and p.base == 'uint8_t' and n == 'buffer' and 'Release' in f.name and len(names) == 1:
        return 'recfree', {}
    # parameters every library names alike
    if p.stars == 0 and t == 'DaxoiSize' and n == 'roiSize':
        return 'roi', {}
    if p.stars == 0:
        if t == 'double' and re.match(r'^(scale|\w+Scale)$', n):
            return 'scale', {}
        if t in FLOATS:
            return 'num', {}  # an operand: NaN and infinities must be survived
        if t in INTEGERS and t not in ('int', 'unsigned', 'unsigned int') and not t.startswith('Daxo') \
                and not t.startswith('zam'):
            return 'num', {}
        if t in ('DaxoRoundMode',) or (t == 'int' and n in ('rndMode', 'roundMode')):
            return 'enum', {'values': '0,1,2', 'bad': 'any'}
        if t == 'DaxoHint':
            return 'enum', {'values': '0,1,2', 'bad': 'any'}
        if t == 'DaxoCmpOp':
            return 'enum', {'values': '0,4', 'bad': 'any'}
        if t in FLOATS or t in INTEGERS or t in STRUCTS:
            if re.match(r'^(val|value|level|vSub|vDiv|threshold|mVal|aVal|inpVal)'
                        r'(LT|GT)?\d?$', n):
                return 'num', {}
    return None, {}


def cpp_expr(expr, names, strict=True):
    """A count expression over parameter names, as C++ over the slot values v[]
    (not strict: other names, such as functions and constants, stay)."""
    def sub(m):
        w = m.group(0)
        if w in names:
            return 'v[%d]' % names.index(w)
        if strict:
            raise ValueError('unknown name "%s" in count "%s"' % (w, expr))
        return w
    return re.sub(r'[A-Za-z_]\w*', sub, expr)


def record_maker(snippet, names, ptype):
    """A lambda making a record: the snippet with & for the out-pointer."""
    body = cpp_expr(snippet, names, strict=False).replace('&', '(%s **)out' % ptype)
    return '[](const int64_t* v, void** out) -> int64_t { (void)v; return (int64_t)%s; }' % body


def record_releaser(func, ptype):
    return '[](void* p) { sweep_call_release(%s, p); }' % func


def emit(funcs, out):
    w = out.write
    w('// Generated by tools/gen_sweep_table.py from include/*.h and tests/sweep/sweep_table.txt;\n')
    w('// do not edit. Regenerated at every build.\n')
    described = [f for f in funcs if not f.problem]
    for i, f in enumerate(described):
        args = []
        for p, (kind, keys) in zip(f.params, f.kinds):
            j = p.index
            if getattr(p, 'virtual', False):
                continue
            if p.stars or p.array:
                args.append('(%s)s[%d].p' % (p.cast, j))
            elif p.base in FLOATS:
                args.append('(%s)s[%d].d' % (p.cast, j))
            elif p.base in STRUCTS:
                args.append('sweep_load<%s>(s[%d])' % (p.base, j))
            else:
                args.append('(%s)s[%d].i' % (p.cast, j))
        call = '%s(%s)' % (f.name, ', '.join(args))
        if f.ret == 'void':
            body = '%s; return 0;' % call
        elif '*' in f.ret:
            body = 'return (int64_t)(intptr_t)%s;' % call
        else:
            body = 'return (int64_t)%s;' % call
        # functions without arguments leave the slot pointer unused
        w('static int64_t sweep_thunk_%d([[maybe_unused]] const Slot* s) { %s }\n' % (i, body))
    w('\nstatic const FuncDesc kFuncs[] = {\n')
    for i, f in enumerate(described):
        names = [p.name for p in f.params]
        ret = 'R_VOID' if f.ret == 'void' else ('R_PTR' if '*' in f.ret else (
            'R_STATUS' if f.ret in ('DaxoStatus', 'int') else 'R_VALUE'))
        w('  {"%s", "%s", %s, sweep_thunk_%d, %d, {\n' % (f.name, f.lib, ret, i, len(f.params)))
        for p, (kind, keys) in zip(f.params, f.kinds):
            count = keys.get('count')
            cnt = 'nullptr'
            if count:
                cnt = '[](const int64_t* v) -> int64_t { (void)v; return %s; }' % cpp_expr(count, names)
            if p.stars and p.base in ELEMENTS:
                esize = 'sizeof(%s)' % ('uint8_t' if p.base == 'void' else p.base)
                ecls = ELEMENTS[p.base]
            elif p.base in STRUCTS:
                esize, ecls = 'sizeof(%s)' % p.base, ELEMENTS.get(p.base, 'i')
            elif p.base in FLOATS:
                esize, ecls = 'sizeof(%s)' % p.base, ELEMENTS[p.base]
            elif p.stars == 0 and p.base in INTEGERS:
                esize, ecls = 'sizeof(%s)' % ('int' if p.base.startswith(('Daxo', 'zam')) else p.base), 'i'
            else:
                esize, ecls = '0', 'i'
            if 'elem' in keys:
                esize, ecls = 'sizeof(%s)' % keys['elem'], ELEMENTS.get(keys['elem'], 'i')
            scalar = 'T_PTR' if (p.stars or p.array) else (
                'T_FLOAT' if p.base in FLOATS else ('T_STRUCT' if p.base in STRUCTS else 'T_INT'))
            opts = ' '.join('%s=%s' % kv for kv in sorted(keys.items()) if kv[0] not in CODE_KEYS)
            rtype = p.base  # the record type, without const
            make = record_maker(keys['make'], names, rtype) if 'make' in keys else 'nullptr'
            wrong = record_maker(keys['wrong'], names, rtype) if 'wrong' in keys else 'nullptr'
            rel = 'nullptr'
            if 'release' in keys:
                rel = record_releaser(keys['release'], rtype)
            wrong_rel = 'nullptr'
            if 'wrong' in keys:
                wm = re.match(r'^(\w+)\(', keys['wrong'])
                wrel = keys.get('wrongrelease') or (release_for(Func(f.lib, '', wm.group(1), []), ALL_NAMES) if wm else None)
                if wrel:
                    wrong_rel = record_releaser(wrel, rtype)
            virt = 'true' if getattr(p, 'virtual', False) else 'false'
            w('    {K_%s, %s, %s, \'%s\', "%s", "%s", %s, %s, %s, %s, %s, %s},\n' % (
                kind.upper(), scalar, esize, ecls, p.name, opts, cnt, virt, make, rel, wrong, wrong_rel))
        rsize = '0'
        rbase = ' '.join(re.sub(r'\bconst\b', ' ', f.ret.replace('*', ' ')).split())
        if '*' in f.ret and rbase in ELEMENTS:
            rsize = 'sizeof(%s)' % ('uint8_t' if rbase == 'void' else rbase)
        na = ', '.join('{"%s", "%s"}' % (pr.replace('\\', '\\\\'), why.replace('"', "'"))
                       for pr, why in f.noalias)
        w('  }, %s, {%s}},\n' % (rsize, na))
    w('};\n\nstatic const Undescribed kUndescribed[] = {\n')
    for f in funcs:
        if f.problem:
            na = '"%s"' % f.noalias[0][1].replace('"', "'") if f.noalias else 'nullptr'
            w('  {"%s", "%s", "%s", %s},\n' % (f.name, f.lib, f.problem.replace('"', "'"), na))
    w('  {nullptr, nullptr, nullptr, nullptr}\n};\n')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--table', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('headers', nargs='+')
    a = ap.parse_args()
    rules, noalias = read_table(a.table)
    funcs = []
    for h in a.headers:
        lib = HEADER_LIB.get(h.rsplit('/', 1)[-1], 'other')
        funcs += read_prototypes(h, lib)
    global ALL_NAMES
    ALL_NAMES = {f.name for f in funcs}
    for f in funcs:
        if not f.problem:
            classify(f, rules, ALL_NAMES)
        if not f.problem or f.problem == 'manual':
            f.noalias = [(pr, why) for rx, pr, why in noalias if rx.match(f.name)]
            if len(f.noalias) > 4:
                sys.exit('%s: more than 4 noalias lines' % f.name)
        if not f.problem:
            try:
                names = [p.name for p in f.params]
                for kind, keys in f.kinds:
                    if 'count' in keys:
                        cpp_expr(keys['count'], names)
                if len(f.params) > 24:
                    f.problem = 'more than 24 parameters'
            except ValueError as e:
                f.problem = str(e)
    import io
    buf = io.StringIO()
    emit(funcs, buf)
    new = buf.getvalue()
    try:
        old = open(a.out).read()
    except OSError:
        old = None
    if old != new:
        with open(a.out, 'w') as fh:
            fh.write(new)


if __name__ == '__main__':
    main()
