#include "ElfSection.h"
#include "VersionBlock.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(TVersionDefinition)

namespace {

// The program's block, as the definition file describes it.
TVersionDefinition ProgramBlock()
{
    TVersionDefinition d;
    d.Fixed.FileVersionMS = 0x00010000;
    d.Fixed.FileVersionLS = 0x0000003B;
    d.Tables << TVersionDefinition::TStringTable{
        QStringLiteral("040904E4"),
        {{"CompanyName", "Corvane"}, {"FileDescription", "Quillet"}, {"FileVersion", "1.0.0.59"},
         {"InternalName", "Quillet"}, {"OriginalFilename", "uQuillet"}, {"ProductName", "Quillet"},
         {"ProductVersion", "1.0"}, {"Comments", "Constant Panel"}}};
    d.Translations << qMakePair(quint16(0x0409), quint16(0x04E4));
    return d;
}

QStringList AllEntries(const TVersionInfo &v)
{
    return {v.CompanyName(), v.FileDescription(), v.FileVersion(), v.InternalName(), v.LegalCopyright(),
            v.LegalTrademarks(), v.OriginalFileName(), v.ProductName(), v.ProductVersion(), v.Comments(),
            v.PrivateBuild(), v.SpecialBuild()};
}

} // namespace

class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void ownExecutable();
    void lookups_data();
    void lookups();
    void definitionErrors();
    void filesWithoutABlock_data();
    void filesWithoutABlock();
};

void TestVersionInfo::ownExecutable()
{
    TVersionInfo v;
    v.setFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()); // a bare name
    QVERIFY(v.HaveInfo());
    QCOMPARE(AllEntries(v), (QStringList{"Corvane", "Quillet", "1.0.0.59", "Quillet", "", "", "uQuillet",
                                         "Quillet", "1.0", "Constant Panel", "", ""}));
    const TFixedFileInfo f = *v.FixedFileInfo();
    QCOMPARE(f.Signature, 0xFEEF04BDu);
    QCOMPARE(f.StrucVersion, 0x00010000u);
    QCOMPARE(f.FileVersionMS, 0x00010000u); // 1.0
    QCOMPARE(f.FileVersionLS, 0x0000003Bu); // 0.59
    QCOMPARE(f.ProductVersionMS, 0x00010000u);
    QCOMPARE(f.ProductVersionLS, 0u);
    QCOMPARE(f.FileFlagsMask, 0x3Fu);
    QCOMPARE(f.FileFlags, 0x1u);
    QCOMPARE(f.FileOS, 0x4u);
    QCOMPARE(f.FileType, 0x1u);
    QCOMPARE(f.FileSubtype, 0u);
    QCOMPARE(f.FileDateMS, 0u);
    QCOMPARE(f.FileDateLS, 0u);

    // The block built in process from the same definition is the same bytes.
    const QByteArray own = ReadElfSection(QCoreApplication::applicationFilePath(), TVersionInfo::VersionSectionName);
    TVersionDefinition d = ProgramBlock();
    d.Fixed.ProductVersionMS = 0x00010000;
    d.Fixed.FileFlagsMask = 0x3F;
    d.Fixed.FileFlags = 1;
    d.Fixed.FileOS = 4;
    d.Fixed.FileType = 1;
    QCOMPARE(own, BuildVersionBlock(d));
    QCOMPARE(own.size() % 4, 0);
}

// Blocks built by the same builder, read through the same rules.
void TestVersionInfo::lookups_data()
{
    QTest::addColumn<TVersionDefinition>("block");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const TVersionDefinition program = ProgramBlock();
    QTest::newRow("entry") << program << "CompanyName" << "Corvane";
    QTest::newRow("any case finds OriginalFilename") << program << "OriginalFileName" << "uQuillet";
    QTest::newRow("upper case") << program << "PRODUCTVERSION" << "1.0";
    QTest::newRow("missing entry") << program << "LegalCopyright" << "";

    TVersionDefinition noList = program;
    noList.Translations.clear();
    QTest::newRow("no translation list") << noList << "CompanyName" << "";

    TVersionDefinition otherTable = program;
    otherTable.Translations = {qMakePair(quint16(0x0407), quint16(0x04E4))};
    QTest::newRow("translation names a missing table") << otherTable << "CompanyName" << "";

    TVersionDefinition two = program;
    two.Tables.prepend({QStringLiteral("040704E4"), {{"CompanyName", "Corvane GmbH"}}});
    two.Translations.append(qMakePair(quint16(0x0407), quint16(0x04E4)));
    QTest::newRow("first translation wins") << two << "CompanyName" << "Corvane";

    TVersionDefinition empty = program;
    empty.Tables[0].Entries[7].second.clear();
    QTest::newRow("entry present with empty text") << empty << "Comments" << "";

    TVersionDefinition lower = program;
    lower.Tables[0].Key = QStringLiteral("040904e4");
    QTest::newRow("table key in lower case") << lower << "InternalName" << "Quillet";
}

void TestVersionInfo::lookups()
{
    QFETCH(TVersionDefinition, block);
    QFETCH(QString, name);
    QFETCH(QString, text);

    const QByteArray bytes = BuildVersionBlock(block);
    TVersionInfo v;
    v.setBlock(bytes);
    QVERIFY(v.HaveInfo());
    QCOMPARE(v.StringFileInfo(name), text);

    // Every truncation of the block is refused or read without a crash.
    for (int n = 0; n < bytes.size(); n += 3) {
        TVersionInfo t;
        t.setBlock(bytes.left(n));
        t.StringFileInfo(name);
    }
}

void TestVersionInfo::definitionErrors()
{
    QString error;
    QVERIFY(!ParseVersionDefinition(QStringLiteral("CompanyName=x\n"), error));
    QVERIFY(error.contains(QLatin1String("line 1")));
    QVERIFY(!ParseVersionDefinition(QStringLiteral("[Fixed]\nFileVersion=1.0\n"), error));
    QVERIFY(!ParseVersionDefinition(QStringLiteral("[VarFileInfo]\nTranslation=0x0409\n"), error));
    QVERIFY(!ParseVersionDefinition(QStringLiteral("[Nothing]\n"), error));
    const auto ok = ParseVersionDefinition(QStringLiteral("[StringFileInfo 040904E4]\nA = b = c\n"), error);
    QVERIFY(ok);
    QCOMPARE(ok->Tables[0].Entries[0], qMakePair(QStringLiteral("A"), QStringLiteral("b = c")));
}

namespace {

// An ELF file (64-bit, little-endian) with offsets rewritten to just below
// the largest signed 64-bit value, where a careless offset + size overflows:
// the section table's own offset, or the offset of the section-name table,
// or the offsets of every other section (among them the version block's).
QByteArray Crafted(QByteArray Elf, const QByteArray &Which)
{
    constexpr quint64 NearLimit = 0x7FFFFFFFFFFFFFF0;
    const char *h = Elf.constData();
    const qint64 shoff = qint64(qFromLittleEndian<quint64>(h + 0x28));
    const int entsize = qFromLittleEndian<quint16>(h + 0x3A);
    const int count = qFromLittleEndian<quint16>(h + 0x3C);
    const int names = qFromLittleEndian<quint16>(h + 0x3E);
    if (Which == "table") {
        qToLittleEndian<quint64>(NearLimit, Elf.data() + 0x28);
        return Elf;
    }
    for (int i = 0; i < count; ++i)
        if ((i == names) == (Which == "names"))
            qToLittleEndian<quint64>(NearLimit, Elf.data() + shoff + qint64(i) * entsize + 0x18);
    return Elf;
}

} // namespace

void TestVersionInfo::filesWithoutABlock_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contents"); // written to path first when not empty

    QTest::newRow("missing file") << "no/such/file" << QByteArray();
    QTest::newRow("executable without the section") << QUILLET_TRACE << QByteArray();
    QTest::newRow("text file") << "notes.txt" << QByteArray("just some text\n");
    QTest::newRow("empty file") << "empty" << QByteArray("\0", 0);
    QTest::newRow("ELF magic only") << "magic" << QByteArray("\x7F" "ELF\x02\x01\x01", 7);
    QFile self(QCoreApplication::applicationFilePath());
    self.open(QIODevice::ReadOnly);
    QTest::newRow("truncated executable") << "truncated" << self.read(4096);
    QByteArray damaged = self.readAll();
    damaged.prepend(QByteArray(4096, '\xFF'));
    QTest::newRow("damaged section table") << "damaged" << damaged;
    self.seek(0);
    const QByteArray whole = self.readAll();
    QTest::newRow("section table offset near the limit") << "table" << Crafted(whole, "table");
    QTest::newRow("name table offset near the limit") << "names" << Crafted(whole, "names");
    QTest::newRow("section offsets near the limit") << "sections" << Crafted(whole, "sections");
}

void TestVersionInfo::filesWithoutABlock()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, contents);

    QTemporaryDir dir;
    QString file = path;
    if (!contents.isNull() && QTest::currentDataTag() != QLatin1String("missing file")
        && QTest::currentDataTag() != QLatin1String("executable without the section")) {
        file = dir.filePath(path);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    TVersionInfo v;
    v.setFileName(file);
    QVERIFY(!v.HaveInfo());
    for (const QString &s : AllEntries(v))
        QVERIFY(s.isEmpty());
}

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
