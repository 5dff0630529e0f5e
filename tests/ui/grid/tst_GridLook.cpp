// How the grid looks: two-level titles, sort markers and the footer row. The picture is saved
// in $TRADEBOOK_SCREENSHOT_DIR when that is set (docs/screenshots holds the reviewed one).

#include "ui/support/GridFixture.h"
#include "ui/grid/TGridHeader.h"
#include "ui/grid/TqyDBGrid.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

TEST(GridLook, TwoLevelTitlesMarkersAndFooterSum) {
    GoodsData goods;
    // A "|" in a label splits it into two title levels, which is why the header is checked at
    // twice TitleHeight.
    goods.qty->DisplayLabel = QStringLiteral("本期|数量");
    goods.fund->DisplayLabel = QStringLiteral("本期|金额");
    for (int i = 0; i < 12; ++i)
        goods.data.AppendRecord({QStringLiteral("B%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("涤纶面料%1号").arg(i), i % 5 + 1,
                                 100.0 + i * 12.5});
    TqyDBGrid grid;
    grid.SetDataSet(&goods.data);
    grid.SetFooterText(goods.code, QStringLiteral("合计"));
    grid.SetFooterSum(goods.qty);
    grid.SetFooterSum(goods.fund);
    // Going by the expected Sort, the second click on Qty turns it descending, and the click on
    // Code adds Code as the next sort key instead of replacing Qty.
    grid.TitleClick(grid.ColumnOf(goods.qty));
    grid.TitleClick(grid.ColumnOf(goods.qty));
    grid.TitleClick(grid.ColumnOf(goods.code));
    grid.resize(460, 300);
    grid.show();

    EXPECT_EQ(grid.Header()->height(), 2 * TGridHeader::TitleHeight);
    EXPECT_EQ(grid.rowHeight(0), TqyDBGrid::RowHeight);
    EXPECT_EQ(goods.data.Sort(), "Qty DESC, Code");
    // The footer sum is formatted with thousands separators and two decimals.
    EXPECT_EQ(grid.FooterText(goods.fund), QStringLiteral("2,445.50"));

    const QImage shot = grid.grab().toImage();
    EXPECT_EQ(shot.size(), grid.size());
    QTemporaryDir temp;
    // The screenshot goes to the folder named by the environment variable when it is set;
    // otherwise it goes to a temporary folder that is removed when the test ends.
    const QString folder = qEnvironmentVariableIsSet("TRADEBOOK_SCREENSHOT_DIR") ? qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR") : temp.path();
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath("grid.png")));
}
