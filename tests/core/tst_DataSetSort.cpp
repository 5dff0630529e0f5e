// Client-side sort of texts agrees with plain string order whatever the texts' lengths and
// shared beginnings (large sorts compare packed text beginnings first).

#include "core/TDataSet.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

TEST(DataSetTextSort, MatchesStringOrderForSharedPrefixesLengthsAndNulls) {
    TDataSet data;
    TField* text = data.Add<TWideStringField>("T");
    TField* n = data.Add<TIntegerField>("N");
    data.Open();
    // The stems share long beginnings (ABCDEFGH with ABCDEFGHI/J and ABCDEFG, and the CJK stems),
    // and they include lower case and U+FFFF. Ties on a beginning therefore have to be settled by
    // the rest of the text.
    const QStringList stems{"", "A", "AB", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHJ", QStringLiteral("棉布丝绸"), QStringLiteral("棉布丝绸印花"),
                            QStringLiteral("棉布丝绸印花牛仔布"), "abcdefgh", QString(QChar(0xFFFF)), "ABCDEFG"};
    // A fixed seed makes the 2000 rows the same on every run, and about one row in twenty is null.
    QRandomGenerator random(7);
    QStringList expected;
    int nulls = 0;
    for (int i = 0; i < 2000; ++i) {
        if (random.bounded(20) == 0) {
            data.AppendRecord({QVariant(), i});
            ++nulls;
            continue;
        }
        const QString value = stems[random.bounded(int(stems.size()))] + (random.bounded(2) ? QString::number(random.bounded(30)) : QString());
        data.AppendRecord({value, i});
        expected << value;
    }
    // QString::compare with no case flag compares UTF-16 code units, which is the order the data
    // set must match.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });

    data.SetSort("T");
    QStringList sorted;
    // Nulls sort before any text, so the texts start at row nulls.
    for (int r = nulls; r < data.RecordCount(); ++r) sorted << data.CellValue(r, text->Index()).toString();
    for (int r = 0; r < nulls; ++r) EXPECT_TRUE(data.CellValue(r, text->Index()).isNull());
    EXPECT_EQ(sorted, expected);

    // Equal texts keep their stored order (the sort is stable), descending reverses the texts.
    for (int r = nulls + 1; r < data.RecordCount(); ++r)
        if (data.CellValue(r, text->Index()) == data.CellValue(r - 1, text->Index()))
            EXPECT_LT(data.CellValue(r - 1, n->Index()).toInt(), data.CellValue(r, n->Index()).toInt());
    // Descending puts the texts first in reverse order and the nulls last, and N orders rows with
    // equal text.
    data.SetSort("T DESC, N");
    std::reverse(expected.begin(), expected.end());
    sorted.clear();
    for (int r = 0; r < data.RecordCount() - nulls; ++r) sorted << data.CellValue(r, text->Index()).toString();
    EXPECT_EQ(sorted, expected);
}
