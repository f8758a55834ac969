#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/TARGET/corpus): a few
valid files and the edge cases the tests know. The corpora are kept in the
repository; run this again after changing it:

    fuzz/make_seeds.py [BUILD]     BUILD (default build) holds bin/tmbcnv20,
                                   which makes the converted profile seeds
"""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build')


def corpus(target, seeds):
    directory = os.path.join(here, target, 'corpus')
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    for name, data in seeds.items():
        if isinstance(data, str):
            data = data.encode('latin-1')
        with open(os.path.join(directory, name), 'wb') as out:
            out.write(data)


def profile_v150(fill=0):
    """A 1.50 profile: macros, toggles, regions 5 (the dynamic window), windows."""
    p = bytearray([fill]) * 1133
    p[0:2] = b'\x6d\x04'
    p[2:4] = b'\x3b\x00'            # macro 1: f1, a, b
    p[4:6] = b'\x1e\x61'
    p[6:8] = b'\x30\x62'
    for k in range(16):             # macro 3: sixteen grey up arrows
        p[66 + 2 * k:68 + 2 * k] = b'\x48\xe0'
    for t in range(962, 977):
        p[t] = 1
    p[979:987] = bytes([1, 1, 24, 0, 79, 2, 0, 3])
    p[987:995] = bytes([1, 10, 0, 79, 4, 0, 0, 1])
    for w in range(4):
        p[995 + 4 * w:999 + 4 * w] = bytes([0, 0, 24, 79])
    p[1044:1049] = bytes([0, 1, 5, 4, 5])
    p[1119:1124] = bytes([5, 0, 3, 5, 2])
    p[1129:1133] = bytes([1, 0x70, 5, 1])
    return bytes(p)


def converted(old):
    """The 2.00 profile that tmbcnv20 makes of a 1.50 one."""
    program = os.path.join(build, 'bin', 'tmbcnv20')
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, 'OLD.PFL'), 'wb') as out:
            out.write(old)
        subprocess.run([program, 'OLD'], cwd=work, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True,
                       env={**os.environ, 'TIMBRALE_RUNTIME_DIR': os.path.join(work, 'run')})
        with open(os.path.join(work, 'OLD.PFL'), 'rb') as new:
            return new.read()


def main():
    v150 = profile_v150()
    corpus('profile_report', {
        'zeros': bytes(1400),
        'ones': b'\xff' * 1400,
        'converted': converted(v150),
        'converted-zero': converted(bytes(1133)),
        'short': converted(v150)[:700],
    })
    corpus('profile_convert', {
        'sample': v150,
        'zeros': bytes(1133),
        'ones': b'\xff' * 1133,
        'one-short': v150[:1132],
        'one-long': v150 + b'\x00',
    })
    # First byte: bit 7 the Linux console, bits 0-3 the length of the reads less one.
    corpus('key_decoder', {
        'stream': '\x00a\x1b[A\x1bOP\xc3\xa9\x1b[1;2Q\r\x1b',
        'modifiers': '\x02\x1b[1;5A\x1b[5;5~\x1b[1;3A\x1b[3;5~\x1b[15;2~\x1b[24;8~',
        'rxvt': '\x01\x1b[2^\x1b[3$\x1b[5@\x1b[Oa\x1bOc',
        'linux': '\x80\x1b[[A\x1b[[E\x1b[25~\x1b[34~\x1b[[Z',
        'dropped': '\x03\x1b[<0;10;20M\x1b[I\x1b[12;40R\x1b[200~paste\x1b[201~\x1bOM',
        'unfinished': '\x0f\x1b[1;5\x1b\x1b \x1b[1\r\xe2\x94\xc3',
        'alt': '\x00\x1ba\x1bZ\x1b0\x1b9\x7f\x08\x00\t',
    })
    corpus('drive_setting', {
        'two': 'A=/srv/disk1;C=/home/me/dos',
        'forms': ' c: = /x/ ;a:=/tmp//;B=;=/y;Dz=/w;e=/;',
        'later-wins': 'C=/one;c=/two;C:=/three/',
        'empty': '',
        # 01h-04h: a directory of long names, a link to it, a link to
        # nothing, a directory with a long name.
        'host-roots': 'A=\x01;B=\x02;D=\x03;E=\x04',
        'links': 'a:=\x02/;C=\x01|\x04;x=\x03',
    })
    # First byte: bit 7 puts the text after a filler of 64 KiB less bits 0-6 + 1.
    corpus('text_lines', {
        'crlf': '\x00first line\r\nsecond line\r\n',
        'rules': '\x00cr only\rlone\nlf\r\r\nlast without cr',
        'ctrl-z': '\x00text\r\n\x1aafter the end\r\n',
        'long-line': '\x00' + 'x' * 300 + '\r\nshort\r\n',
        'across-block': '\x81' + 'y' * 10 + '\r\nnext\r\n',
        'cr-across-block': '\x80\r\nafter\r\n',
        'empty': '\x00',
    })

    corpus('dict_entry', {
        'plain': 'bonjour=bon jour',
        'equals': 'KEY=Value=With==Equals=',
        'no-equals': 'NoEqualsSign',
        'only-equals': '=',
        'empty': '',
        'long': 'K' * 300 + '=' + 'v' * 300,
        'cp850': '\x90COLE=\x82cole',
    })
    corpus('dict_sort', {
        'three': 'b=2\r\na=1\r\nc=3\r\n',
        'equal-keys': 'x=1\r\nx=2\r\nx=3\r\nx=4\r\n',
        'prefixes': 'ab=1\r\na=2\r\nabc=3\r\n=4\r\n',
        'empty-lines': '\r\n\r\nz=1\r\n\r\n',
        'ctrl-z': 'b=1\r\na=2\r\n\x1ac=3\r\n',
        'upper-case': 'Zebre=z\r\nABC=a\r\nabc=b\r\n',
        'high-bytes': '\x82t\x82=ete\r\n\x85=a\r\ne=e\r\n',
        'reversed': ''.join('k%02d=%d\r\n' % (40 - i, i) for i in range(40)),
        'empty': '',
    })
    # Byte 0: the window's records less one (bits 0-1); byte 1: the number of
    # moves (bits 0-3); the moves, one byte each; then the text.
    lines = ''.join('line %d\r\n' % i for i in range(100))
    corpus('text_pages', {
        'walk': '\x01\x06\x04\x00\x02\x01\x03\x00' + lines,
        'one-record': '\x00\x03\x03\x00\x02' + lines,
        'long-lines': '\x02\x04\x01\x00\x02\x01' + ('w' * 200 + '\r\n') * 30,
        'exact-page': '\x00\x01\x00' + 'a\r\n' * 23,
        'page-and-one': '\x00\x02\x01\x00' + 'a\r\n' * 24,
        'empty': '\x03\x00',
        'ctrl-z': '\x01\x01\x00\x1a' + lines,
    })
    # The path, NUL, the pattern, NUL, the search mask.
    corpus('dos_path', {
        'here': 'FILE.DAT\0*.*\0\x20',
        'root-label': 'C:\\README.TXT\0C:\\*.*\0\x18',
        'label-only': 'C:\\NAME\0C:\\*.*\0\x08',
        'climb': '..\\..\\..\\README.TXT\0..\\..\\*.*\0\x10',
        'other-drive': 'D:\\DISK.TXT\0D:*.TXT\0\x3f',
        'sibling': 'C:\\..\\c2\\TRAP.TXT\0C:\\..\\c2\\*.*\0\x10',
        'cut-to-8.3': 'NINECHARS.TXTX\0NINE*.T?T\0\x20',
        'cp850': '\\\x82T\x82.TXT\0\\\x82*.*\0\x20',
        'raw-bytes': '\\\xe4\xb8\xad.txt\0\\???.*\0\x20',
        'unmapped': 'E:\\X\0E:*.*\0\x20',
        'slashes': 'C:/SUB/DEEP/X\0/SUB/DEEP/?\0\x00',
        'invisible': '\\sub dir\\HIDDEN.TXT\0\\longfi*.*\0\x10',
        'dots': 'C:NAME.\0.\\DEEP\\*\0\x10',
        'bad-names': '\\A.TXT.\0\\a+b.*\0\x20',
        'long-name-as-written': b'/\0C:\\x.y.z\0\0\x80\0\0\x13\0\0\0\0T\0C:\\*.*\0\x18',
        'long-name-then-dot': b'C:/SUBDIR~1DEEPTT1.\\\xb0\xd1TT\x10\x00C:\\1:C:m\xf0 \xa3\\..\\SUB DIr\\.\x00P\x00C:',
    })

    def frame(kind, payload=b''):
        return bytes([0x54, kind]) + len(payload).to_bytes(2, 'little') + payload

    def call(ah, al, dx=0, text=None):
        registers = bytes([al, ah]) + bytes(4) + dx.to_bytes(2, 'little') + bytes(2)
        return frame(2, registers + (text if text is not None else b''))

    # Byte 0: the length of the reads less one (bits 0-5), French names (bit 7).
    corpus('speech_frames', {
        'session': b'\x3f' + frame(1, b'\x02\x00') + call(0x16, 0x17) +
        call(0x1a, 0, text=b'Bonjour \x82\\\x01\0') + call(0, 0, dx=ord('A')) + call(3, 0) +
        frame(3),
        'french-names': b'\x80' + call(0, 0, dx=0x82) + call(0, 0, dx=0x2c) + call(0, 0, dx=0x07),
        'text-without-nul': b'\x05' + call(0x1a, 0, text=b'x' * 257) + call(0x1a, 0, text=b''),
        'other-calls': b'\x00' + call(0x03, 0x01) + call(0x44, 0x55) + call(0x1a, 0x00),
        'bad-magic': b'\x10' + call(0x16, 0x17) + b'\x55\x02\x0a\x00' + bytes(10),
        'reply-type': b'\x10' + frame(0x82, bytes(10)),
        'peek-beyond': b'\x02' + frame(1, b'\xff\xff') + frame(1, b'\x0f\x00'),
        'unfinished': b'\x01' + frame(2, bytes(10))[:9],
    })

    def ndr(text, version, fields):
        value = text + b'\0'
        if len(value) % 2:
            value += b'\0'
        return value + version.to_bytes(2, 'little') + version.to_bytes(4, 'little') + fields

    # Byte 0: the attributes to set; then the stored user.DOSATTRIB (none when empty).
    corpus('dos_attributes', {
        'none': b'\x27',
        'wine': b'\x02' + b'0x22',
        'wine-upper': b'\x21' + b'0X20',
        'not-hex': b'\x06' + b'0xZZ',
        'ndr-1': b'\x04' + ndr(b'0x22', 1, (0x22).to_bytes(4, 'little')),
        'ndr-3': b'\x01' + ndr(b'0x2', 3, (1).to_bytes(4, 'little') + (0x02).to_bytes(4, 'little')),
        'ndr-4-no-text': b'\x26' + ndr(b'', 4, (1).to_bytes(4, 'little') + (0x20).to_bytes(4, 'little') + bytes(16)),
        'ndr-5-invalid': b'\x02' + ndr(b'0x20', 5, (0).to_bytes(4, 'little') + (0x06).to_bytes(4, 'little')),
        'ndr-cut': b'\x02' + ndr(b'0x20', 3, b'\x01\x00'),
    })
    corpus('volume_label', {
        'label': 'timbrale #1\r\nsecond line\r\n',
        'long': 'averylonglabelname',
        'eight': 'DISQUE01',
        'ctrl-z': '\x1alabel',
        'nul': 'ab\0cd',
        'utf8': '\xc3\xa9t\xc3\xa9',
        'empty': '',
    })

    corpus('code_page', {
        'cp850': '\x82T\x82.TXT \xb3\xc4\xda\x01\x1f\x7f',
        'utf8': '\xc3\xa9t\xc3\xa9 \xe2\x94\x82 \xe2\x8c\x82',
        'not-cp850': '\xe4\xb8\xad.txt',
        'overlong': '\xc0\x80\xe0\x80\x80',
        'surrogate': '\xed\xa0\x80',
        'ascii': 'README.TXT',
    })

    # Byte 0: the chapter read alone (1-20, from 0); then the contents and the
    # chapter files, NUL between them.
    contents = ('TIMBRALE MANUAL\r\n\r\nCHAPTER I\r\nInstalling\r\n\r\nChapter II\r\n'
                'Starting\r\nAnnex A\r\nKeys\r\n')
    corpus('manual_contents', {
        'manual': '\x00' + contents + '\0Chapter I\r\n\r\nInstalling\r\ntext\r\n'
                  '\0CHAPTER II\r\nStarting\r\n\0III\r\n',
        'alone': '\x01' + contents + '\0Chapter I\r\n\0Chapter II\r\nStart ing\r\n',
        'no-heading': '\x05no heading here\r\n\0lines\r\n',
        'long-lines': '\x00' + 'C' * 120 + '\r\n\0' + 'C' * 100 + '\r\n',
        'empty': '\x00',
    })

    # Entries: an attribute byte, then the name up to a NUL.
    corpus('profile_list', {
        'profiles': b'\x20STANDARD.PFL\0\x20ANGLAIS.PFL\0\x10WINDOWS\0\x20FR-CA.PFL\0\x20A.PFL\0',
        'equal-names': b'\x20SAME.PFL\0\x21SAME.PFL\0\x10SAME.PFL\0',
        'prefixes': b'\x20AB\0\x20A\0\x20ABC\0\x20\0',
        'high-bytes': b'\x20\x82T\x82.PFL\0\x20Z.PFL\0\x20\xff\0',
    })
    # Byte 0: read-only (bit 0), hidden (bit 1); the line, NUL, the file.
    corpus('config_sys', {
        'config': '\x00DEVICE=C:\\TIMBRALE\\CARTE.SYS\0FILES=30\r\nBUFFERS=20\r\n',
        'no-last-cr': '\x01DEVICE=X.SYS\0FILES=30\r\nBUFFERS=20',
        'ctrl-z': '\x02DEVICE=X.SYS\0FILES=30\r\n\x1aold bytes\r\n',
        'lone-lf': '\x03DEVICE=X.SYS\0A\nB\rC\r\r\n',
        'long-line': '\x00' + 'D' * 300 + '\0' + 'R' * 600 + '\r\n',
        'empty': '\x00DEVICE=X.SYS\0',
    })

    # Bytes 0-1: the length of the keys; the keys (00h and a scan code for
    # an extended one); the text.
    many = ''.join('line %d\r\n' % i for i in range(80))

    def entry(keys, text=many):
        return bytes([len(keys) & 0xFF, len(keys) >> 8]) + keys.encode('latin-1') + \
            text.encode('latin-1')
    corpus('page_entry', {
        'page-2': entry('2\r'),
        'out-of-range': entry('9\r\r0\r4\r'),
        'letters-and-keys': entry('a1\x00\x48b\r'),
        'too-long': entry('9999999999999\r2147483648\r3\r'),
        'one-page': entry('\r', 'only line\r\n'),
    })
    # The installer's keys from the main menu on.
    down, up, end, home = '\x00\x50', '\x00\x48', '\x00\x4f', '\x00\x47'
    corpus('install_keys', {
        'exit': end + '\r',
        'customise': '\r\x08\x08\x08abc\r\r\r\x1b' + end + '\r',
        'main-program': down + '\r' + '\r' * 3 + end + '\r',
        'drivers': down * 2 + '\r' + down + '\r\x1b\x1b',
        'profiles': down * 3 + '\r \r\x1b',
        'utilities': down * 4 + '\r\r',
        'manual': down * 5 + '\r',
        'windows': down * 6 + '\r\r\x1b',
        'function-keys': '\x00\x3b\x00\x44' + up + home + '\r\x1b',
    })


main()
