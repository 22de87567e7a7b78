#!/usr/bin/env python3
"""Reads the portable ZIP back: the files it holds, licence texts with Windows line ends, and
the note on Qt's source with what the LGPL asks of it: the Qt version, the Debian source
package, the options Qt was configured with, the script that rebuilds it, and that its DLLs
may be replaced.

Usage: check_zip.py ZIP QT_VERSION QT_CACHE_SCRIPT"""

import posixpath
import subprocess
import sys
import zipfile

FILES = {
    "tolvenar.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
    "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
    "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", "imageformats/qico.dll",
    "translations/qtbase_ru.qm",
    "licenses/Tolvenar.txt", "licenses/Qt.txt", "licenses/Qt-translations.txt",
    "licenses/LGPL-3.txt", "licenses/GPL-3.txt", "licenses/mingw-w64.txt", "licenses/gcc.txt",
    "licenses/Qt-source.txt",
}
# The files that are Qt's: the note must name each one as replaceable.
QT_FILES = {name for name in FILES
            if name.startswith(("Qt6", "platforms/", "styles/", "imageformats/", "translations/"))}

failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def source_package(binary_package):
    """The Debian source package of an installed package, as `apt-get source` takes it."""
    return subprocess.run(
        ["dpkg-query", "-W", "-f=${source:Package}=${source:Version}", binary_package],
        check=True, capture_output=True, text=True).stdout


def main(zip_path, qt_version, qt_cache):
    with zipfile.ZipFile(zip_path) as archive:
        names = [n for n in archive.namelist() if not n.endswith("/")]
        tops = {n.split("/", 1)[0] for n in names}
        top = posixpath.splitext(posixpath.basename(zip_path))[0]
        check("top folders", tops, {top})
        inside = {n.split("/", 1)[1] for n in names if "/" in n}
        check("files missing", sorted(FILES - inside), [])
        check("files not expected", sorted(inside - FILES), [])
        texts = {}
        for name in sorted(n for n in inside if n.startswith("licenses/")):
            data = archive.read(f"{top}/{name}")
            check(f"{name}: a line not ended by CR LF", data.replace(b"\r\n", b"").count(b"\n"), 0)
            check(f"{name}: a CR not before LF", data.replace(b"\r\n", b"").count(b"\r"), 0)
            check(f"{name}: ends with a line end", data.endswith(b"\r\n"), True)
            texts[name] = data.decode("utf-8")

    note = texts.get("licenses/Qt-source.txt", "")
    options = subprocess.run([qt_cache, "--options"], check=True, capture_output=True,
                             text=True).stdout.split()
    wanted = [f"Qt {qt_version}", "tools/windows/qt-cache", "replace"]
    wanted += [f"apt-get source {source_package(p)}"
               for p in ("qt6-base-dev", "qt6-translations-l10n")]
    wanted += [f"\r\n    {option}\r\n" for option in options]
    wanted += [name.replace("/", "\\") for name in QT_FILES]
    check("missing from licenses/Qt-source.txt", [w for w in wanted if w not in note], [])

    for failure in failures:
        print(failure)
    print(f"{zip_path}: {'contents as expected' if not failures else 'contents differ'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
