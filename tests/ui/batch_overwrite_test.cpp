// A window batch never writes over a file the user still has: not over a
// source of the batch, not over the result of an earlier file. The file that
// would fails with the command line's message, and the batch stops there.
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include "window_fixture.h"

namespace {

using Files = QMap<QString, QByteArray>;

// A WebVTT film whose merge differs from kThreeCues'.
const QByteArray kOtherVtt = "WEBVTT\n\n00:00:05.000 --> 00:00:06.000\nD\n";

// kFiveCues as the batch writes it.
QByteArray FiveCuesWritten() {
  QByteArray written = kFiveCuesBy10.toUtf8();
  written.replace("\n", "\r\n");
  return "\xEF\xBB\xBF" + written + "\r\n";
}

// Every file in `dir` with its bytes.
Files FilesIn(const kestrum::testing::TempDir& dir) {
  Files files;
  for (const QString& name : QDir(FolderPath(dir)).entryList(QDir::Files)) {
    files.insert(name, ReadFile(FilePath(dir, name)));
  }
  return files;
}

}  // namespace

class BatchOverwriteTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void TheFileThatWouldOverwriteStopsTheBatch_data() {
    QTest::addColumn<Files>("sources");      // the folder before the batch
    QTest::addColumn<QStringList>("order");  // the batch as opened
    QTest::addColumn<QString>("error");      // {name}: that file's full path
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("status");
    QTest::addColumn<Files>("written");  // what the batch adds to the folder

    QTest::newRow("two sources, one result name")
        << Files{{"x.srt", kThreeCues}, {"x.vtt", kOtherVtt}} << QStringList{"x.srt", "x.vtt"}
        << "would overwrite {x_10min.srt}, written for {x.srt}."
        << QList<QStringList>{{"1", "3", "x.srt", "1", "x_10min.srt", "UTF-8", "written"},
                              {"2", "0", "x.vtt", "0", "", "UTF-8", "{error}"}}
        << "1 of 2 files written; stopped at file 2 of 2, x.vtt"
        << Files{{"x_10min.srt", kThreeCuesWritten}};
    QTest::newRow("a result onto a later source")
        << Files{{"a.srt", kThreeCues}, {"a_10min.srt", kFiveCues}}
        << QStringList{"a.srt", "a_10min.srt"}
        << "would overwrite {a_10min.srt}, a source of this run."
        << QList<QStringList>{{"1", "0", "a.srt", "0", "", "UTF-8", "{error}"},
                              {"2", "0", "a_10min.srt", "0", "", "", "not tried"}}
        << "0 of 2 files written; stopped at file 1 of 2, a.srt" << Files{};
    QTest::newRow("a result onto an earlier source")
        << Files{{"a.srt", kThreeCues}, {"a_10min.srt", kFiveCues}}
        << QStringList{"a_10min.srt", "a.srt"}
        << "would overwrite {a_10min.srt}, a source of this run."
        << QList<QStringList>{{"1", "5", "a_10min.srt", "2", "a_10min_10min.srt", "UTF-8",
                               "written"},
                              {"2", "0", "a.srt", "0", "", "UTF-8", "{error}"}}
        << "1 of 2 files written; stopped at file 2 of 2, a.srt"
        << Files{{"a_10min_10min.srt", FiveCuesWritten()}};
  }
  void TheFileThatWouldOverwriteStopsTheBatch() {
    QFETCH(Files, sources);
    QFETCH(QStringList, order);
    QFETCH(QString, error);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, status);
    QFETCH(Files, written);
    for (auto [name, bytes] : sources.asKeyValueRange()) WriteFile(Dir(), name, bytes);
    QStringList paths;
    for (const QString& name : order) paths.append(FilePath(Dir(), name));

    dialogs_->AnswerOpen(paths);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");

    const QRegularExpression named(QStringLiteral("\\{([^}]*)\\}"));
    QString expected = error;
    for (const QRegularExpressionMatch& match : named.globalMatch(error)) {
      expected.replace(match.captured(0), FilePath(Dir(), match.captured(1)));
    }
    QCOMPARE(dialogs_->errors, QStringList({expected}));
    QCOMPARE(dialogs_->errorDetails, QStringList({QString()}));
    QCOMPARE(probe_->Grid()->rowCount(), rows.size());
    // "{error}": the row that stopped the batch reads the error's message.
    for (int row = 0; row < rows.size(); ++row) {
      QStringList expectedRow = rows[row];
      expectedRow.replaceInStrings(QStringLiteral("{error}"), expected);
      QCOMPARE(probe_->Row(row), expectedRow);
    }
    QCOMPARE(probe_->Label("Label3"), status);
    QVERIFY(!probe_->Enabled("miSave"));
    Files after = sources;
    after.insert(written);
    QCOMPARE(FilesIn(Dir()), after);
  }

  // The batch checks each result before it writes it, not the names: the same
  // sources in two batches give two results, the second replacing the first.
  void ANewBatchMayReplaceWhatAnEarlierOneWrote() {
    const QStringList paths = {WriteFile(Dir(), "a.srt", kThreeCues),
                               WriteFile(Dir(), "b.srt", kFiveCues)};
    for (int batch = 0; batch < 2; ++batch) {
      dialogs_->AnswerOpen(paths);
      probe_->Trigger("miOpen");
      probe_->Trigger("miCondense");
    }
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 files written"));
    QCOMPARE(ReadFile(FilePath(Dir(), "a_10min.srt")), kThreeCuesWritten);
    QCOMPARE(ReadFile(FilePath(Dir(), "b_10min.srt")), FiveCuesWritten());
  }
};

QTEST_MAIN(BatchOverwriteTest)
#include "batch_overwrite_test.moc"
