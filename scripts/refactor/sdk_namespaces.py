#!/usr/bin/env python3
"""One-off: each SDK layer gets its namespace (kernel, remote_config, Norva
for analytics, ads), and every use of a layer's type from outside it is
qualified. Rerunnable after a merge: a wrapped file is left as it is, a
qualified name is not qualified again. Strings, comments and preprocessor
lines are never touched. Prints the forward declarations of SDK types
outside the SDK, which need a hand."""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UNITS = {'kernel': 'kernel', 'remote_config': 'remote_config', 'analytics': 'Norva', 'ads': 'ads'}
# Outside namespaces a header may forward-declare into before its own.
OUTSIDE = ('engine', 'json', 'firebase', 'admob', 'appsflyer', 'facebook', 'eventlog', 'services')
DECL = re.compile(r'^(?:template\s*<[^>]*>\s*)?(?:class|struct|enum class|enum)\s+([A-Z][A-Za-z0-9_]*)\b(?!\s*;)', re.M)
ALIAS = re.compile(r'^using\s+([A-Z][A-Za-z0-9_]*)\s*=', re.M)
IDENT = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')


def sdk(*parts):
    return os.path.join(ROOT, 'src', 'sdk', *parts)


# Free functions argument lookup cannot find (their arguments are not the
# layer's types), and a lower-case enumeration.
EXTRA = ('AdTypeLogName', 'AdsPlatformName', 'DeviceSegmentFromRam', 'AllRemoteConfigKeys',
         'RemoteConfigKeyFromString', 'ValueForLevel', 'ConnectTypeOf', 'CurrentConnectType', 'network_connect_type')
SUBNS = re.compile(r'^namespace ([a-z_]\w*) \{', re.M)


def names_of(unit):
    """The types and inner namespaces a layer's headers declare at their top
    level, and the EXTRA names they declare. ToString is left to argument
    lookup."""
    names = set()
    for f in os.listdir(sdk(unit)):
        if f.endswith('.h'):
            text = masked(open(sdk(unit, f)).read())
            names.update(m.group(1) for m in DECL.finditer(text))
            names.update(m.group(1) for m in ALIAS.finditer(text))
            names.update(n for n in EXTRA if re.search(r'\b%s\b' % n, text))
            names.update(m.group(1) for m in SUBNS.finditer(text) if m.group(1) not in OUTSIDE + tuple(UNITS.values()))
    names.discard('ToString')
    return names


def edit(path, pairs):
    text = open(path).read()
    for a, b in pairs:
        if b not in text:
            text = text.replace(a, b, 1)
    open(path, 'w').write(text)


def by_hand():
    """The few places the wrap cannot do: the parameter record shared by the
    kernel (its base) and the event objects (Norva::LogParameter), and two
    forward declarations of a kernel enumeration."""
    h, cpp = sdk('kernel', 'log_parameter.h'), sdk('kernel', 'log_parameter.cpp')
    edit(h, [('// Which value field of a parameter is used.\nenum class ParamType',
              'namespace kernel {\n\n// Which value field of a parameter is used.\nenum class ParamType'),
             ('namespace Norva {\n\nusing ::ParamType;',
              '}  // namespace kernel\n\n// The event objects\' own record, in the analytics namespace.\n'
              'namespace Norva {\n\nusing kernel::ParamType;'),
             ('class LogParameter : public ::LogParameter {', 'class LogParameter : public kernel::LogParameter {'),
             ('using ::LogParameter::LogParameter;', 'using kernel::LogParameter::LogParameter;')])
    edit(cpp, [('namespace log_parameter_detail {', 'namespace kernel {\n\nnamespace log_parameter_detail {'),
               ('void Fill(::LogParameter& r,', 'void Fill(LogParameter& r,'),
               ('\nnamespace Norva {', '\n}  // namespace kernel\n\nnamespace Norva {'),
               ('    Fill(*this, std::move(key), type,', '    kernel::Fill(*this, std::move(key), type,')])
    for f in ('custom_get_tracking_script.h', 'fire_base_controller.h'):
        path = sdk('remote_config', f)
        text = open(path).read()
        if 'enum class AdTypeLog;' in text:
            text = text.replace('enum class AdTypeLog;\n\n', '', 1)
            i = text.find('#include "sdk/')
            text = text[:i] + '#include "sdk/kernel/ad_type_log.h"\n' + text[i:]
            open(path, 'w').write(text)
    for root in ('src', 'tests'):
        for dirpath, _, files in os.walk(os.path.join(ROOT, root)):
            for f in files:
                if f.endswith('.h') or f.endswith('.cpp'):
                    path = os.path.join(dirpath, f)
                    text = open(path).read()
                    new = re.sub(r'(?<![\w:])::LogParameter\b', 'kernel::LogParameter', text)
                    if new != text:
                        open(path, 'w').write(new)


def wrap(path, ns):
    """Puts everything after the includes (and after forward declarations
    into outside namespaces) into `namespace ns`."""
    text = open(path).read()
    if re.search(r'^namespace %s \{' % re.escape(ns), text, re.M):
        return False
    lines = text.split('\n')
    last = max((i for i, l in enumerate(lines) if l.startswith('#include') or l.startswith('#pragma')), default=-1)
    i = last + 1
    # Leading forward-declaration blocks of outside namespaces stay outside.
    while True:
        j = i
        while j < len(lines) and lines[j].strip() == '':
            j += 1
        if j < len(lines) and re.match(r'namespace (%s) \{' % '|'.join(OUTSIDE), lines[j]):
            k = j
            while not lines[k].startswith('}'):
                k += 1
            i = k + 1
            continue
        break
    body = lines[i:]
    while body and body[-1] == '':
        body.pop()
    while body and body[0] == '':
        body.pop(0)
    out = lines[:i] + ['', 'namespace %s {' % ns, ''] + body + ['', '}  // namespace %s' % ns, '']
    open(path, 'w').write('\n'.join(out))
    return True


def code_spans(text):
    """(start, end) of the parts of text that are code: not strings, chars,
    comments or preprocessor lines."""
    spans, i, start, n = [], 0, 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c in ' \t':
            i += 1
            continue
        if at_line_start and c == '#':
            spans.append((start, i))
            while i < n and (text[i] != '\n' or text[i - 1] == '\\'):
                i += 1
            start = i
            continue
        at_line_start = False
        if c == '\n':
            at_line_start = True
            i += 1
        elif text.startswith('//', i):
            spans.append((start, i))
            i = text.find('\n', i)
            i = n if i < 0 else i
            start = i
        elif text.startswith('/*', i):
            spans.append((start, i))
            i = text.find('*/', i + 2)
            i = n if i < 0 else i + 2
            start = i
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            spans.append((start, i))
            d = text[i + 2:text.find('(', i)]
            i = text.find(')' + d + '"', i) + len(d) + 2
            start = i
        elif c in '"\'':
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                i += 1
                continue
            spans.append((start, i))
            i += 1
            while i < n and text[i] != c:
                i += 2 if text[i] == '\\' else 1
            i += 1
            start = i
        else:
            i += 1
    spans.append((start, n))
    return spans


def masked(text):
    """text with every character that is not code (strings, chars, comments,
    preprocessor lines) blanked, newlines kept: the same offsets."""
    out = [c if c == '\n' else ' ' for c in text]
    for a, b in code_spans(text):
        out[a:b] = text[a:b]
    return ''.join(out)


TEST_MACRO = re.compile(r'\b(?:TEST|TEST_F|TEST_P|TYPED_TEST|INSTANTIATE_TEST_SUITE_P)\s*\(\s*$')


def qualify(path, table, keep):
    text = open(path).read()
    code = masked(text)
    out, last, fwd = [], 0, []
    for m in IDENT.finditer(code):
        name = m.group(0)
        ns = table.get(name)
        if not ns or name in keep:
            continue
        before = code[:m.start()].rstrip()
        if before.endswith('::') or before.endswith('.') or before.endswith('->') or before.endswith('~'):
            continue
        if TEST_MACRO.search(code[max(0, m.start() - 40):m.start()]):
            continue  # a test suite's name, not the type
        prev = IDENT.findall(before[-40:])
        after = code[m.end():].lstrip()
        if prev and prev[-1] in ('class', 'struct', 'enum', 'namespace') and after.startswith(';'):
            fwd.append('%s: %s %s;' % (os.path.relpath(path, ROOT), prev[-1], name))
            continue
        out.append(text[last:m.start()] + ns + '::' + name)
        last = m.end()
    if out:
        out.append(text[last:])
        open(path, 'w').write(''.join(out))
    return fwd


def main():
    by_hand()
    names = {u: names_of(u) for u in UNITS}
    # Files already in Norva mean Norva::LogParameter by LogParameter.
    in_norva = set()
    for f in os.listdir(sdk('analytics')):
        if re.search(r'^namespace Norva \{', open(sdk('analytics', f)).read(), re.M):
            in_norva.add(sdk('analytics', f))
    for unit, ns in UNITS.items():
        for f in sorted(os.listdir(sdk(unit))):
            if (f.endswith('.h') or f.endswith('.cpp')) and not (unit == 'kernel' and f.startswith('log_parameter.')):
                wrap(sdk(unit, f), ns)
    files = subprocess.run(['git', 'ls-files', 'src', 'tests', 'bench', 'fuzz', 'programs', 'tools'], cwd=ROOT,
                           capture_output=True, text=True, check=True).stdout.split()
    fwd = []
    for rel in files:
        if not (rel.endswith('.h') or rel.endswith('.cpp')):
            continue
        path = os.path.join(ROOT, rel)
        own = rel.split('/')[2] if rel.startswith('src/sdk/') else None
        table = {n: UNITS[u] for u, ns in names.items() if u != own for n in ns}
        # A name the file declares itself (a nested type, a local alias) is its own.
        keep = set(re.findall(r'^\s*(?:class|struct|enum class|enum|using)\s+([A-Z]\w*)\b[^;\n]*(?:\{|=|$)',
                              open(path).read(), re.M))
        if own == 'analytics' and path in in_norva:
            keep = {'LogParameter', 'ParamType'}
        fwd += qualify(path, table, keep)
    for line in fwd:
        print('forward declaration by hand:', line)


if __name__ == '__main__':
    sys.exit(main())
