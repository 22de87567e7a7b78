/*
 * Checks the icon file byte by byte, then compiles the resource script with windres and inspects
 * the result. The second test runs the tool into a temporary directory, splits the output into
 * entries with ParseRes and looks them up by type to check the icon, the version block and the
 * manifest. All parsing goes through Read, whose zero for an offset outside the data also ends the
 * string loops. The paths of the icon, script, manifest and tool come in as build macros.
 */
#include <bit>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Reads a little-endian value at a byte offset, which need not be aligned. An offset outside the
// data gives zero, so a truncated file shows up as a failed comparison and not as a read past the
// end.
template <typename T>
T Read(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + qsizetype(sizeof(T)) > data.size()) return T{};
  return qFromLittleEndian<T>(data.constData() + at);
}

// One entry of a compiled resource file.
struct Resource {
  QString type;  // an ordinal as "#n", else the name
  QString name;
  quint16 language = 0;
  QByteArray data;
};

// Reads a name-or-ordinal field of a resource header and moves past it.
QString ReadId(const QByteArray& res, qsizetype& at) {
  // A first word of 0xFFFF marks an ordinal held in the next word, 4 bytes in all. Anything else
  // is already the first character of a UTF-16 name.
  if (Read<quint16>(res, at) == 0xFFFF) {
    const QString id = u"#"_s + QString::number(Read<quint16>(res, at + 2));
    at += 4;
    return id;
  }
  QString name;
  // Stops at the terminating zero, or at the end of the data, where Read also gives zero. The step
  // after the loop skips the terminator.
  for (quint16 c; (c = Read<quint16>(res, at)) != 0; at += 2) name += QChar(c);
  at += 2;
  return name;
}

// Walks the entries, each a header followed by its data and padded to 4 bytes. The two sizes at
// the start of the header locate the data and the next entry, so the header's remaining fields
// need not be parsed.
QList<Resource> ParseRes(const QByteArray& res) {
  QList<Resource> resources;
  qsizetype at = 0;
  // 32 bytes is the smallest header: two sizes (8), two ordinals (4 each) and 16 bytes of fixed
  // fields.
  while (at + 32 <= res.size()) {
    const auto dataSize = Read<quint32>(res, at);
    const auto headerSize = Read<quint32>(res, at + 4);
    qsizetype field = at + 8;
    Resource resource;
    // The type must be read before the name, as each call moves the shared offset to the field
    // that follows.
    resource.type = ReadId(res, field);
    resource.name = ReadId(res, field);
    // The fixed fields start on a 4-byte boundary. With an ordinal type (4 bytes) and the name
    // MAINICON (18 bytes with its terminator) the offset is 8 + 4 + 18 = 30, rounded up to 32. The
    // language lies 6 bytes further on, after a 4-byte version and 2 bytes of flags.
    field = (field + 3) & ~qsizetype(3);
    resource.language = Read<quint16>(res, field + 6);
    resource.data = res.mid(at + headerSize, dataSize);
    // A 32-bit resource file opens with an empty entry that only marks the format; it is left out.
    if (dataSize > 0) resources << resource;
    at = (at + headerSize + dataSize + 3) & ~qsizetype(3);
  }
  return resources;
}

// The value stored under a key of a version block's string table.
QString VersionString(const QByteArray& block, const QString& key) {
  // The key's UTF-16 bytes with the terminating zero, so that a longer key beginning with the same
  // letters does not match.
  const QByteArray needle(reinterpret_cast<const char*>(key.utf16()), key.size() * 2 + 2);
  qsizetype at = block.indexOf(needle);
  // The marker tells an absent key from one whose value is empty.
  if (at < 0) return u"<missing>"_s;
  // The value starts on the next 4-byte boundary. A ProductName key 6 bytes into an aligned entry
  // takes 24 bytes and ends at 30, so its value is at 32.
  at = (at + needle.size() + 3) & ~qsizetype(3);
  QString value;
  for (quint16 c; (c = Read<quint16>(block, at)) != 0; at += 2) value += QChar(c);
  return value;
}

}  // namespace

class ResourcesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One 32 x 32 image at 24 bits per pixel with no palette, followed by its 1-bit mask.
  void iconFileHoldsOneImage() {
    QFile file(QStringLiteral(TOLVENAR_ICO_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QCOMPARE(Read<quint16>(ico, 0), 0);  // reserved
    QCOMPARE(Read<quint16>(ico, 2), 1);  // an icon
    QCOMPARE(Read<quint16>(ico, 4), 1);  // one image
    QCOMPARE(quint8(ico[6]), 32);
    QCOMPARE(quint8(ico[7]), 32);
    QCOMPARE(quint8(ico[8]), 0);  // no palette
    QCOMPARE(Read<quint16>(ico, 10), 1);
    QCOMPARE(Read<quint16>(ico, 12), 24);
    const auto bytes = Read<quint32>(ico, 14);
    const auto offset = Read<quint32>(ico, 18);
    // The single image must reach exactly to the end of the file, with nothing after it.
    QCOMPARE(qsizetype(offset + bytes), ico.size());

    // Neither part needs row padding: a colour row is 32 * 3 = 96 bytes and a mask row 32 bits = 4
    // bytes, both multiples of 4. That makes 3072 + 128 bytes.
    constexpr int kColour = 32 * 32 * 3;
    constexpr int kMask = 32 * 4;
    QCOMPARE(Read<quint32>(ico, offset), 40u);       // BITMAPINFOHEADER
    QCOMPARE(Read<qint32>(ico, offset + 4), 32);
    QCOMPARE(Read<qint32>(ico, offset + 8), 64);     // colour and mask rows
    QCOMPARE(Read<quint16>(ico, offset + 14), 24);
    QCOMPARE(Read<quint32>(ico, offset + 16), 0u);   // uncompressed
    QCOMPARE(Read<quint32>(ico, offset + 32), 0u);   // no palette entries
    QCOMPARE(bytes, quint32(40 + kColour + kMask));

    // The mask leaves the drawing opaque and its surroundings transparent.
    const QByteArray mask = ico.mid(offset + 40 + kColour, kMask);
    int transparent = 0;
    for (const char byte : mask) transparent += std::popcount(static_cast<unsigned char>(byte));
    // A set mask bit means a transparent pixel. Between 257 and 767 of the 1024 must be set, which
    // rules out a mask left blank or filled whole.
    QVERIFY(transparent > 32 * 32 / 4 && transparent < 32 * 32 * 3 / 4);
  }

  void resourceScriptCompiles() {
    const QString windres = QStringLiteral(TOLVENAR_WINDRES);
    // Without the tool the test is skipped, not failed.
    if (windres.isEmpty()) QSKIP("x86_64-w64-mingw32-windres is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(u"tolvenar.res"_s);
    QProcess process;
    process.start(windres, {u"--preprocessor=cpp"_s, u"-O"_s, u"res"_s,
                            QStringLiteral(TOLVENAR_RC_FILE), out});
    // Also false when the tool could not be started, so the exit code below is that of a finished
    // run.
    QVERIFY(process.waitForFinished());
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<Resource> resources = ParseRes(file.readAll());

    constexpr quint16 kRussian = 0x0419;
    // Gives the first entry of a type, or an empty one when there is none; the comparisons that
    // follow then fail without reading out of bounds.
    const auto find = [&resources](const QString& type) {
      for (const Resource& r : resources) {
        if (r.type == type) return r;
      }
      return Resource{};
    };
    // Windows' predefined types are used here: 14 is an icon group, 3 a single icon image, 16
    // version information and 24 a manifest.
    const Resource group = find(u"#14"_s);
    QCOMPARE(group.name, u"MAINICON"_s);
    QCOMPARE(group.language, kRussian);
    QCOMPARE(Read<quint16>(group.data, 4), 1);  // a single image
    const Resource image = find(u"#3"_s);
    QCOMPARE(image.language, kRussian);
    // The icon entry holds the image without the .ico directory, so offset 14 here is the bit
    // count found at offset + 14 in the file test.
    QCOMPARE(Read<quint16>(image.data, 14), 24);

    const QByteArray version = find(u"#16"_s).data;
    // The signature 0xFEEF04BD as stored in little-endian order. It opens the fixed part of the
    // version block, so word(0) is the signature itself and word(2) the high half of the file
    // version.
    const qsizetype fixed = version.indexOf(QByteArray::fromHex("bd04effe"));
    QVERIFY(fixed > 0);
    const auto word = [&](int n) { return Read<quint32>(version, fixed + 4 * n); };
    QCOMPARE(word(2), 0x00020000u);  // file version 2.0
    QCOMPARE(word(3), 0x00000000u);  // .0.0
    QCOMPARE(word(4), 0x00020000u);  // product version 2.0
    QCOMPARE(word(5), 0x00000000u);
    QCOMPARE(word(6), 0x3Fu);        // flags mask
    QCOMPARE(word(7), 0u);           // flags
    QCOMPARE(word(8), 4u);           // 32-bit Windows
    QCOMPARE(word(9), 1u);           // an application
    QCOMPARE(word(10), 0u);
    QCOMPARE(word(11), 0u);          // no file date
    QCOMPARE(word(12), 0u);

    // The string table's key names its language and code page in hexadecimal: 0419 and 04E3, which
    // is 1251. The 16 bytes are its eight UTF-16 characters without the terminator.
    QVERIFY(version.contains(QByteArray(reinterpret_cast<const char*>(u"041904E3"), 16)));
    QCOMPARE(VersionString(version, u"FileDescription"_s),
             u"Программа расчета стоимости одного использования оружия при ремонте"_s);
    QCOMPARE(VersionString(version, u"FileVersion"_s), u"2.0.0.0"_s);
    QCOMPARE(VersionString(version, u"InternalName"_s), QString());
    QCOMPARE(VersionString(version, u"OriginalFilename"_s), u"Tolvenar"_s);
    QCOMPARE(VersionString(version, u"ProductName"_s), u"Tolvenar"_s);
    QCOMPARE(VersionString(version, u"ProductVersion"_s), u"2"_s);
    // The same pair in binary, as two little-endian words, 0x0419 and 0x04E3.
    QVERIFY(version.endsWith(QByteArray::fromHex("1904e304")));  // Russian, code page 1251

    // The application manifest as it is, language-neutral under the id the loader reads.
    const Resource manifest = find(u"#24"_s);
    QCOMPARE(manifest.name, u"#1"_s);
    QCOMPARE(manifest.language, 0);
    QFile manifestFile(QStringLiteral(TOLVENAR_MANIFEST_FILE));
    QVERIFY(manifestFile.open(QIODevice::ReadOnly));
    QCOMPARE(manifest.data, manifestFile.readAll());
  }
};

QTEST_APPLESS_MAIN(ResourcesTest)
#include "resources_test.moc"
