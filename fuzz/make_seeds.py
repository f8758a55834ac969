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


main()
