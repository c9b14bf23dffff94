#!/usr/bin/env python3
"""One-off rewrite of describe() chains: runs of .field("x", &C::x) / .op("x", &C::x) / .staticField("x", &C::x)
whose registered name is the member's own become COLOSSAL_FIELDS / COLOSSAL_OPS / COLOSSAL_STATICS.
Run it on files that still declare fields the long way: tools/declare_fields.py FILE..."""
import re, sys

METHODS = ('field', 'op', 'staticField', 'readOnly', 'property', 'base', 'part')
SIMPLE = re.compile(r'^\s*"(\w+)"\s*,\s*&\s*(?:[\w:<>]+::)?(\w+)\s*$')
MACRO = {'field': 'COLOSSAL_FIELDS', 'op': 'COLOSSAL_OPS', 'staticField': 'COLOSSAL_STATICS'}


def skip_string(s, i):
    q = s[i]
    i += 1
    while s[i] != q:
        i += 2 if s[i] == '\\' else 1
    return i + 1


def balanced(s, i, open_, close):
    assert s[i] == open_
    depth = 0
    while True:
        c = s[i]
        if c in '"\'':
            i = skip_string(s, i)
            continue
        if c == open_:
            depth += 1
        elif c == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1


def skip_ws_comments(s, i):
    while True:
        m = re.match(r'\s+|//[^\n]*|/\*.*?\*/', s[i:], re.S)
        if not m or not m.group(0):
            return i
        i += len(m.group(0))


def parse_chain(s, i):
    """s[i] is the receiver; returns (receiver, calls, end) or None. calls: (lead, name, tmpl, args)."""
    m = re.match(r'(\w+)', s[i:])
    recv = m.group(1)
    j = i + len(recv)
    calls = []
    while True:
        k = skip_ws_comments(s, j)
        lead = s[j:k]
        if s[k] == ';':
            return recv, calls, k + 1
        if s[k] != '.':
            return None
        m = re.match(r'\.(\w+)', s[k:])
        if not m or m.group(1) not in METHODS:
            return None
        name = m.group(1)
        k += len(m.group(0))
        tmpl = ''
        if s[k] == '<':
            e = balanced(s, k, '<', '>')
            tmpl = s[k:e]
            k = e
        if s[k] != '(':
            return None
        e = balanced(s, k, '(', ')')
        calls.append((lead, name, tmpl, s[k + 1:e - 1]))
        j = e


def simple(call):
    lead, name, tmpl, args = call
    if name not in MACRO or tmpl:
        return None
    m = SIMPLE.match(args)
    if m and m.group(1) == m.group(2):
        return m.group(1)
    return None


def rewrite(src):
    out = []
    pos = 0
    for m in re.finditer(r'\b(\w+)(?=\s*\.(?:' + '|'.join(METHODS) + r')\b)', src):
        i = m.start()
        if i < pos:
            continue
        # Only chains that start a statement (or are the single statement of an if).
        before = src[:i].rstrip()
        starts = before.endswith((';', '{', '}'))
        in_if = before.endswith(')')
        if not (starts or in_if):
            continue
        line_start = src.rfind('\n', 0, i) + 1
        if src[line_start:i].strip() and not in_if and not starts:
            continue
        parsed = parse_chain(src, i)
        if not parsed:
            continue
        recv, calls, end = parsed
        if not any(simple(c) for c in calls):
            continue
        groups = []  # (kind, [calls])
        for c in calls:
            kind = c[1] if simple(c) else 'raw'
            if groups and groups[-1][0] == kind:
                groups[-1][1].append(c)
            else:
                groups.append((kind, [c]))
        if in_if and len(groups) > 1:
            continue
        indent = src[line_start:i] if not src[line_start:i].strip() else ''
        stmts = []
        for kind, cs in groups:
            comments = [c[0].strip() for c in cs if c[0].strip()]
            text = ''.join(cm + '\n' + indent for cm in comments)
            if kind == 'raw':
                text += recv + ''.join('.' + c[1] + c[2] + '(' + c[3] + ')' for c in cs) + ';'
            else:
                text += MACRO[kind] + '(' + recv + ', ' + ', '.join(simple(c) for c in cs) + ');'
            stmts.append(text)
        out.append(src[pos:i])
        out.append(('\n' + indent).join(stmts))
        pos = end
    out.append(src[pos:])
    return ''.join(out)


if __name__ == '__main__':
    for p in sys.argv[1:]:
        s = open(p).read()
        t = rewrite(s)
        if t != s:
            open(p, 'w').write(t)
            print('rewrote', p)
