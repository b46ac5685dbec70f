// Replays the fuzz target's corpus, so every seed and every crash once found stays fixed; the
// one-pass load and save take each seed with every change of the contacts.
#include "../fuzz/ini_reader.h"
#include "../fuzz/record_paths.h"

#include <QDir>
#include <QTest>

class TestFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(MORVELA_CORPUS);
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }
    void replay()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        exerciseIniReader(data, static_cast<std::size_t>(bytes.size()));
        for (const Change change : {Change::None, Change::RemoveFirst, Change::AddOne, Change::AddTwo, Change::KeepOne}) {
            const RecordPaths r = compareRecordPaths({bytes.constData(), static_cast<std::size_t>(bytes.size())}, change);
            QVERIFY2(r.difference.empty(), r.difference.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "test_fuzz_corpus.moc"
