// Checks the pictures in assets/ as files: make_assets.py writes them by hand,
// so a slip there would still give a file that opens in some viewer but not
// the layout the program was built around (interlaced 256-colour GIF,
// two-image 4-bit icons with masks, a 4-bit BMP).

#include <QtTest>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#ifndef LARKSPAN_ASSETS_DIR
#error "LARKSPAN_ASSETS_DIR must name the assets folder of the source tree"
#endif

namespace {

// Puts the LARKSPAN_ASSETS_DIR macro in front of the name, so every test opens the pictures in the
// assets folder that the build names.
QString assetPath(const QString &name)
{
    return QString::fromUtf8(LARKSPAN_ASSETS_DIR) + QLatin1Char('/') + name;
}

// An empty array stands for a file that cannot be opened; callers catch it through their size
// checks or an isEmpty test.
QByteArray readAsset(const QString &name)
{
    QFile f(assetPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Reads the byte as unsigned, so values above 0x7F compare and mask as 128..255 rather than as
// negative chars.
quint8 u8(const QByteArray &b, qsizetype at)
{
    return static_cast<quint8>(b.at(at));
}

// GIF, ICO and BMP store multi-byte fields little-endian; these helpers read one at a byte offset
// and do not check it against the buffer's length.
quint16 le16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Signed variant for the DIB width and height fields; bmpLayout takes the absolute value of the
// height because a negative height is allowed there.
qint32 les32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// Bytes in one stored DIB row: rows are padded to whole 32-bit words.
int dibStride(int width, int bitsPerPixel)
{
    // Worked example: 16 pixels at 4 bits is 64 bits, (64 + 31) / 32 = 2 words, so 8 bytes; a
    // 16-pixel 1-bit mask row is (16 + 31) / 32 = 1 word, 4 bytes, two of them padding.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// What a walk over the GIF's blocks found, or why it stopped.
struct GifBlocks {
    // Empty when the walk reached the trailer; otherwise it says where and why the walk stopped,
    // and the counts below cover only the blocks passed before that.
    QString error;
    int images = 0;
    // Starts true and is only ever cleared, so it also stays true when no image is found;
    // gifLayout checks the image count separately.
    bool allInterlaced = true;
    bool anyLocalTable = false;
    bool anyTransparency = false;
    // Stays -1 unless a trailer byte is reached.
    qsizetype trailerAt = -1;
};

// Skips a chain of data sub-blocks ending with a zero-length one.
bool skipSubBlocks(const QByteArray &b, qsizetype &pos)
{
    // Each sub-block is a length byte and that many data bytes; for bytes 03 x x x 00, pos moves
    // on by 4 and then by 1. The chain counts as whole only when a zero length is found and the
    // data skipped before it fits in the buffer.
    while (pos < b.size()) {
        const int len = u8(b, pos);
        pos += 1 + len;
        if (len == 0)
            return pos <= b.size();
    }
    // Bytes ran out before any zero-length block.
    return false;
}

// Steps over blocks from pos, which must point just past the header and the global colour table.
// The walk stops at the first trailer, the first block it cannot follow, or the end of the data,
// so bytes after the trailer are never looked at; gifLayout compares trailerAt with the last index
// for that.
GifBlocks walkGif(const QByteArray &b, qsizetype pos)
{
    GifBlocks r;
    while (pos < b.size()) {
        const quint8 tag = u8(b, pos);
        if (tag == 0x3B) {
            r.trailerAt = pos;
            return r;
        }
        // An extension is the tag and a label byte, then a sub-block chain.
        if (tag == 0x21) {
            if (pos + 2 > b.size()) {
                r.error = QStringLiteral("extension cut short at %1").arg(pos);
                return r;
            }
            const quint8 label = u8(b, pos + 1);
            if (label == 0xF9) {
                // graphic control: size byte 4, then the packed byte
                if (pos + 4 > b.size() || u8(b, pos + 2) != 4) {
                    r.error = QStringLiteral("bad graphic control block at %1").arg(pos);
                    return r;
                }
                // Bit 0 of the packed byte turns on a transparent colour; one such block anywhere
                // is enough to set the flag.
                if (u8(b, pos + 3) & 0x01)
                    r.anyTransparency = true;
            }
            // Steps over the tag and the label only; for a graphic control block the size byte 4
            // serves as the first sub-block length, so the chain skip passes over its four bytes
            // and its terminator too.
            pos += 2;
            if (!skipSubBlocks(b, pos)) {
                r.error = QStringLiteral("extension data runs past the end");
                return r;
            }
        } else if (tag == 0x2C) {
            if (pos + 10 > b.size()) {
                r.error = QStringLiteral("image descriptor cut short at %1").arg(pos);
                return r;
            }
            const quint8 packed = u8(b, pos + 9);
            ++r.images;
            // Bit 0x40 of the packed byte is the interlace flag.
            if (!(packed & 0x40))
                r.allInterlaced = false;
            pos += 10;
            // Bit 0x80 means a local colour table follows the descriptor.
            if (packed & 0x80) {
                r.anyLocalTable = true;
                // The table holds 2^(n+1) three-byte entries for low bits n; n = 7 gives 256
                // entries, 768 bytes, which are skipped unread.
                pos += 3 * (qsizetype(1) << ((packed & 0x07) + 1));
            }
            pos += 1; // LZW minimum code size
            if (!skipSubBlocks(b, pos)) {
                r.error = QStringLiteral("image data runs past the end");
                return r;
            }
        } else {
            // Any other tag ends the walk, since the length of what follows cannot be known.
            r.error = QStringLiteral("unknown block 0x%1 at %2").arg(tag, 2, 16, QLatin1Char('0')).arg(pos);
            return r;
        }
    }
    r.error = QStringLiteral("no trailer");
    return r;
}

// The six icon files, shared by three tests; iconsAreDistinct names a duplicate by indexing this
// array in the same order it reads the files.
const char *const kIcons[] = {"form1.ico", "form2.ico", "form4.ico",
                              "form5.ico", "form6.ico", "form7.ico"};

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void gifLayout();
    void iconLayout_data();
    void iconLayout();
    void iconsAreDistinct();
    void bmpLayout();
    void qtDecodes_data();
    void qtDecodes();
    void backgroundIsLight();
};

void TestAssets::gifLayout()
{
    const QByteArray b = readAsset(QStringLiteral("background.gif"));
    // The header and logical screen descriptor take 13 bytes and a 256-colour global table 768
    // (256 × 3), which is where the block walk starts.
    QVERIFY2(b.size() > 13 + 768, "background.gif missing or too short");

    QCOMPARE(b.left(6), QByteArray("GIF89a"));
    // Width and height, 600 by 450, at offsets 6 and 8; qtDecodes expects the same size from Qt's
    // reader.
    QCOMPARE(le16(b, 6), quint16(600));
    QCOMPARE(le16(b, 8), quint16(450));
    const quint8 packed = u8(b, 10);
    QVERIFY2(packed & 0x80, "no global colour table");
    // Low three bits n give 2^(n+1) table entries; n = 7 gives 256, and only then does the walk's
    // start at 13 + 768 land on the first block.
    QCOMPARE(1 << ((packed & 0x07) + 1), 256);

    const GifBlocks blocks = walkGif(b, 13 + 768);
    QVERIFY2(blocks.error.isEmpty(), qPrintable(blocks.error));
    QCOMPARE(blocks.images, 1);
    QVERIFY2(blocks.allInterlaced, "image is not interlaced");
    QVERIFY2(!blocks.anyLocalTable, "image carries a local colour table");
    QVERIFY2(!blocks.anyTransparency, "a graphic control block turns on transparency");
    // The trailer must be the file's last byte, with nothing trailing it.
    QCOMPARE(blocks.trailerAt, b.size() - 1);
}

void TestAssets::iconLayout_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name : kIcons)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAssets::iconLayout()
{
    QFETCH(QString, file);
    const QByteArray b = readAsset(file);
    // The six-byte header plus two 16-byte directory entries.
    QVERIFY2(b.size() >= 6 + 2 * 16, "icon missing or too short");

    // Header fields: reserved zero, type 1 for an icon, and an image count of 2.
    QCOMPARE(le16(b, 0), quint16(0));
    QCOMPARE(le16(b, 2), quint16(1));
    QCOMPARE(le16(b, 4), quint16(2));

    // Starts just past the directory, so image data may not overlap it, and each image must begin
    // at or after the end of the one listed before it.
    qsizetype previousEnd = 6 + 2 * 16;
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        const int size = sizes[i];
        // Entry i lies at 6 + 16 × i and gives width, height, colour count, planes and bit count,
        // then the data's size at +8 and its offset at +12; the 32-pixel image is listed first.
        const qsizetype e = 6 + 16 * i;
        QCOMPARE(int(u8(b, e)), size);
        QCOMPARE(int(u8(b, e + 1)), size);
        QCOMPARE(int(u8(b, e + 2)), 16);
        QCOMPARE(le16(b, e + 4), quint16(1));
        QCOMPARE(le16(b, e + 6), quint16(4));
        const quint32 bytes = le32(b, e + 8);
        const quint32 offset = le32(b, e + 12);
        QVERIFY2(offset >= previousEnd, "image data overlaps the directory or the image before");
        QVERIFY2(qsizetype(offset) + bytes <= b.size(), "image data runs past the end of the file");
        previousEnd = qsizetype(offset) + bytes;

        const qsizetype h = offset;
        // The image starts with a 40-byte info header; compression at +16 must be 0.
        QCOMPARE(le32(b, h), quint32(40));
        QCOMPARE(les32(b, h + 4), size);
        QCOMPARE(les32(b, h + 8), size * 2); // colour rows plus mask rows
        QCOMPARE(le16(b, h + 12), quint16(1));
        QCOMPARE(le16(b, h + 14), quint16(4));
        QCOMPARE(le32(b, h + 16), quint32(0));
        // 0 here means a full palette, which for 4 bits is the same 16 colours.
        const quint32 colours = le32(b, h + 32);
        QVERIFY2(colours == 0 || colours == 16, "palette is not 16 colours");

        // For 32 pixels: 16-byte rows give 512 colour bytes and 4-byte mask rows 128; with the
        // header and the 64-byte palette an entry needs at least 744 bytes. For 16 pixels: 128 +
        // 64 bytes, 296 in all.
        const int xorBytes = dibStride(size, 4) * size;
        const int andStride = dibStride(size, 1);
        const int andBytes = andStride * size;
        QVERIFY2(bytes >= quint32(40 + 16 * 4 + xorBytes + andBytes),
                 "entry too small for header, palette, pixels and mask");

        // Mask rows are stored bottom-up; bit set means see-through.
        const qsizetype mask = h + 40 + 16 * 4 + xorBytes;
        // Turns a top-down (x, y) into the stored row size - 1 - y; the leftmost pixel of a byte
        // is its high bit, so x = 17 reads byte 2 under mask 0x40.
        auto clear = [&](int x, int y) {
            const quint8 byte = u8(b, mask + qsizetype(size - 1 - y) * andStride + x / 8);
            return (byte & (0x80 >> (x % 8))) != 0;
        };
        // All four corners must be see-through and the centre solid, the same shape qtDecodes
        // checks through the decoded alpha.
        QVERIFY2(clear(0, 0) && clear(size - 1, 0) && clear(0, size - 1)
                     && clear(size - 1, size - 1),
                 qPrintable(QStringLiteral("%1 px image has a solid corner").arg(size)));
        QVERIFY2(!clear(size / 2, size / 2),
                 qPrintable(QStringLiteral("%1 px image is see-through in the middle").arg(size)));
    }
}

void TestAssets::iconsAreDistinct()
{
    // Holds the files read so far, in kIcons order, so index i of this list names kIcons[i].
    QList<QByteArray> seen;
    for (const char *name : kIcons) {
        const QByteArray b = readAsset(QString::fromLatin1(name));
        // An empty array is a missing or unreadable file.
        QVERIFY2(!b.isEmpty(), name);
        for (qsizetype i = 0; i < seen.size(); ++i)
            QVERIFY2(seen.at(i) != b,
                     qPrintable(QStringLiteral("%1 is the same as %2")
                                    .arg(QLatin1String(name), QLatin1String(kIcons[i]))));
        seen.append(b);
    }
}

void TestAssets::bmpLayout()
{
    const QByteArray b = readAsset(QStringLiteral("hint.bmp"));
    // The 14-byte file header plus the 40-byte info header.
    QVERIFY2(b.size() >= 14 + 40, "hint.bmp missing or too short");

    QCOMPARE(b.left(2), QByteArray("BM"));
    // The size stored at offset 2 must equal the file's real length.
    QCOMPARE(qsizetype(le32(b, 2)), b.size());
    // Offset of the pixel data from the start of the file.
    const quint32 pixels = le32(b, 10);
    QCOMPARE(le32(b, 14), quint32(40));
    QCOMPARE(les32(b, 18), 16);
    // The height may be negative, meaning rows stored top-down, so only its size is checked.
    QCOMPARE(qAbs(les32(b, 22)), 16);
    QCOMPARE(le16(b, 26), quint16(1));
    QCOMPARE(le16(b, 28), quint16(4));
    QCOMPARE(le32(b, 30), quint32(0));
    // 14 + 40 + 64 = 118 bytes come before the earliest place the pixels may start, 64 being the
    // 16-colour palette.
    QVERIFY2(pixels >= 14 + 40 + 16 * 4, "pixel data starts inside the palette");
    // Sixteen rows of 8 bytes each, 128 bytes of pixels, must fit after that offset.
    QVERIFY2(qsizetype(pixels) + dibStride(16, 4) * 16 <= b.size(), "pixel data cut short");
}

void TestAssets::qtDecodes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QList<QSize>>("sizes");

    // Each row lists the sizes in the order the reader gives them; the icons give 32 first, as
    // their directories list them.
    QTest::newRow("background.gif") << QStringLiteral("background.gif") << QByteArray("gif")
                                    << QList<QSize>{QSize(600, 450)};
    QTest::newRow("hint.bmp") << QStringLiteral("hint.bmp") << QByteArray("bmp")
                              << QList<QSize>{QSize(16, 16)};
    for (const char *name : kIcons)
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray("ico")
                            << QList<QSize>{QSize(32, 32), QSize(16, 16)};
}

// Reads each file the way the program does, through Qt's image readers. The
// gif and ico readers are plugins; without them the program shows no
// background and no window icons, so a missing reader is a failure.
void TestAssets::qtDecodes()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(QList<QSize>, sizes);

    QVERIFY2(QImageReader::supportedImageFormats().contains(format),
             qPrintable(QStringLiteral("Qt has no %1 reader here").arg(QLatin1String(format))));

    QImageReader reader(assetPath(file), format);
    // The reader must find exactly as many images as the row lists.
    QCOMPARE(reader.imageCount(), int(sizes.size()));
    for (int i = 0; i < sizes.size(); ++i) {
        // The first image is read where the reader starts; only later ones need a jump.
        if (i > 0)
            QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), sizes.at(i));
        // Icons must carry the masks into alpha: clear at the corner, solid at the centre.
        if (format == "ico") {
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        } else {
            // The GIF and the BMP must decode with no alpha at all, matching gifLayout's check
            // that no transparency is turned on.
            QVERIFY(!image.hasAlphaChannel());
        }
    }
}

// Labels and buttons sit on the background in black 8-point text, so it must
// stay a pale picture: light on average, and nowhere dark in the middle where
// the controls are.
void TestAssets::backgroundIsLight()
{
    // Decoded the way the program reads it, by a file name and an explicit GIF format.
    const QImage image(assetPath(QStringLiteral("background.gif")), "GIF");
    QVERIFY2(!image.isNull(), "background.gif does not decode");

    qint64 total = 0;
    int darkestMiddle = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // HSL lightness on a 0..255 scale.
            const int l = QColor(image.pixel(x, y)).lightness();
            total += l;
            // The middle band is the central two-thirds of each row: for 600 pixels wide, x from
            // 100 to 499, over all rows.
            if (x >= image.width() / 6 && x < image.width() * 5 / 6)
                darkestMiddle = qMin(darkestMiddle, l);
        }
    }
    // Average lightness over all 270000 pixels of a 600 by 450 picture.
    const qint64 mean = total / (qint64(image.width()) * image.height());
    QVERIFY2(mean >= 200, qPrintable(QStringLiteral("mean lightness %1").arg(mean)));
    QVERIFY2(darkestMiddle >= 150, qPrintable(QStringLiteral("darkest middle pixel %1").arg(darkestMiddle)));
}

// No application object is created; nothing in these tests shows a widget.
QTEST_APPLESS_MAIN(TestAssets)
#include "tst_assets.moc"
