#!/usr/bin/env python3
"""Reads the Windows resources back from the built executable: the version block's numbers
and strings, its translation entry, the icon MAINICON, the application manifest and the GUI
subsystem.

Usage: check_resources.py PROGRAM.exe ICON.ico VERSION"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RUSSIAN = 0x0419
CODE_PAGE_1251 = 0x04E3
STRINGS = {
    "FileDescription": "Программа расчета стоимости одного использования оружия при ремонте",
    "FileVersion": None,  # the version, filled in below
    "InternalName": "",
    "OriginalFilename": "Tolvenar",
    "ProductName": "Tolvenar",
    "ProductVersion": None,  # its first number
}

# The manifest's namespaces, and the supportedOS ids of Windows 7, 8, 8.1 and 10 (which 11 shares).
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
}
RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_ID = 1
LANGUAGE_NEUTRAL = 0

failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def resources(pe, kind):
    """(name, language, data) of each resource of one type."""
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for named in entry.directory.entries:
            name = str(named.name) if named.name is not None else named.id
            for language in named.directory.entries:
                at = language.data.struct
                yield name, language.id, pe.get_data(at.OffsetToData, at.Size)


def check_manifest(pe):
    """The manifest Windows reads at start-up: run as the user who starts it, every Windows
    from 7 on declared, and the per-monitor (v2) DPI awareness that Qt's windows platform sets
    up itself and takes as given when the manifest has set it."""
    manifests = list(resources(pe, RT_MANIFEST))
    check("manifests", [(name, language) for name, language, _ in manifests],
          [(CREATEPROCESS_MANIFEST_ID, LANGUAGE_NEUTRAL)])
    if not manifests:
        return
    try:
        root = ElementTree.fromstring(manifests[0][2])
    except ElementTree.ParseError as error:
        failures.append(f"manifest: {error}")
        return
    check("manifest root", (root.tag, root.get("manifestVersion")), (f"{{{ASM_V1}}}assembly", "1.0"))

    def find_all(path):
        return root.findall(path, {"v1": ASM_V1, "v3": ASM_V3, "c": COMPATIBILITY,
                                   "s05": SETTINGS_2005, "s16": SETTINGS_2016})

    levels = find_all("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel")
    check("execution level", [(e.get("level"), e.get("uiAccess")) for e in levels],
          [("asInvoker", "false")])
    systems = [e.get("Id").lower() for e in find_all("c:compatibility/c:application/c:supportedOS")]
    check("supported systems", sorted(systems), sorted(SUPPORTED_OS))
    awareness = find_all("v3:application/v3:windowsSettings/s16:dpiAwareness")
    check("DPI awareness", [e.text.strip() for e in awareness], ["PerMonitorV2"])
    # The older dpiAware setting would fix a lesser awareness where PerMonitorV2 is unknown,
    # which Qt's own fallback at run time then could not raise.
    check("older DPI setting", find_all("v3:application/v3:windowsSettings/s05:dpiAware"), [])


def main(program, icon_file, version):
    numbers = [int(n) for n in version.split(".")]
    STRINGS["FileVersion"] = version
    STRINGS["ProductVersion"] = str(numbers[0])
    pe = pefile.PE(program)

    check("subsystem", pe.OPTIONAL_HEADER.Subsystem,
          pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

    if not hasattr(pe, "VS_FIXEDFILEINFO") or not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        print(f"{program}: no version block or no resources")
        return 1
    fixed = pe.VS_FIXEDFILEINFO[0]
    ms, ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    check("file version", (fixed.FileVersionMS, fixed.FileVersionLS), (ms, ls))
    check("product version", (fixed.ProductVersionMS, fixed.ProductVersionLS), (ms, ls))
    check("flags mask", fixed.FileFlagsMask, 0x3F)
    check("flags", fixed.FileFlags, 0)
    check("OS", fixed.FileOS, 0x4)  # VOS__WINDOWS32
    check("file type", fixed.FileType, 0x1)  # VFT_APP
    check("file subtype", fixed.FileSubtype, 0)
    check("file date", (fixed.FileDateMS, fixed.FileDateLS), (0, 0))

    tables, translations = {}, []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode()] = {
                    k.decode(): v.decode() for k, v in table.entries.items()}
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                translations.append(var.entry)
    check("string tables", sorted(tables), ["041904E3"])
    check('strings of "041904E3"', tables.get("041904E3"), STRINGS)
    check("translation", translations,
          [{b"Translation": f"0x{RUSSIAN:04x} 0x{CODE_PAGE_1251:04x}"}])

    groups = list(resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]))
    check("icon groups", [(name, language) for name, language, _ in groups],
          [("MAINICON", RUSSIAN)])
    with open(icon_file, "rb") as f:
        ico = f.read()
    if groups:
        group = groups[0][2]
        check("images in MAINICON", struct.unpack_from("<HHH", group, 0), (0, 1, 1))
        width, height, colours, _, planes, bits, size, image_id = \
            struct.unpack_from("<BBBBHHIH", group, 6)
        check("MAINICON's image", (width, height, colours, planes, bits), (32, 32, 0, 1, 24))
        images = {name: (language, data) for name, language, data in
                  resources(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
        language, image = images.get(image_id, (None, b""))
        check("image language", language, RUSSIAN)
        header = struct.unpack_from("<IiiHHI", image, 0) if len(image) >= 20 else None
        # The colour rows and the 1-bit mask below them: twice the height.
        check("image header", header, (40, 32, 64, 1, 24, 0))
        check("image size in MAINICON", len(image), size)
        check("image bytes", len(image), 40 + 32 * 32 * 3 + 32 * 4)
        offset = struct.unpack_from("<I", ico, 18)[0]
        check("image equals the .ico's", image == ico[offset:], True)

    check_manifest(pe)

    for failure in failures:
        print(failure)
    print(f"{program}: {'resources as expected' if not failures else 'resources differ'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
