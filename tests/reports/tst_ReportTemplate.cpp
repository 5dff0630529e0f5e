/*
 * Checks that a report template survives ToXml followed by FromXml with every property intact,
 * compared as a whole with ==. It also checks how empty and malformed streams are treated, and
 * that every built-in default template parses into a non-empty template with a title. FromXml
 * reports each bad input by throwing Exception.
 */
#include "core/Errors.h"
#include "reports/DefaultTemplates.h"
#include "reports/TReportTemplate.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ReportTemplateXml, KeepsEveryPropertyThroughARoundTrip) {
    TReportTemplate t;
    t.Title = "销售单";
    TReportPage page;
    page.Width = 241, page.Height = 139.7, page.Landscape = true;
    page.LeftMargin = 5, page.BottomMargin = 7.5;
    TReportBand band;
    band.Kind = TBandKind::GroupHeader;
    band.Condition = "d0.\"Kind\"";
    band.Height = 12.5;
    band.Stretch = true;
    TReportObject text;
    // The text mixes XML special characters, quotes and a newline, all of which must come back
    // unchanged.
    text.Text = "客户: [d0.\"ClientName\"] <&> \"引号\"\n第二行";
    text.Format = ",0.00";
    text.Font = {"SimSun", 12.5, true, true, true};
    text.Align = Qt::AlignRight | Qt::AlignBottom;
    text.Frame = FrameLeft | FrameBottom;
    text.FrameWidth = 0.5;
    text.Fill = QColor("#e0e0e0");
    text.Color = QColor("#102030");
    text.WordWrap = false;
    text.Stretch = true;
    TReportObject picture;
    picture.Kind = TObjectKind::Picture;
    // The explicit length 7 keeps the embedded zero byte, so binary picture data containing NULs
    // is covered.
    picture.Picture = QByteArray("\x89PNG\0\1\2", 7);
    TReportObject barcode;
    barcode.Kind = TObjectKind::Barcode;
    barcode.Text = "[d0.\"Code\"]";
    barcode.BarcodeType = 58;
    band.Objects << text << picture << barcode;
    TReportBand rows;
    rows.Kind = TBandKind::MasterData;
    rows.DataSet = "d0";
    rows.AutoColumns = true;
    page.Bands << band << rows;
    t.Pages << page;

    const TReportTemplate back = TReportTemplate::FromXml(t.ToXml());
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.Pages[0].Bands[0].Objects[0].Text, text.Text);
}

TEST(ReportTemplateXml, ReadsAnEmptyStreamAsAnEmptyTemplate) {
    // An empty or whitespace-only stream is not an error; it gives a template with no pages.
    EXPECT_TRUE(TReportTemplate::FromXml({}).IsEmpty());
    EXPECT_TRUE(TReportTemplate::FromXml("  \n").Pages.isEmpty());
}

TEST(ReportTemplateXml, RefusesWhatIsNotATemplateOrIsTooNew) {
    // Plain text, a foreign root element, a version above the supported one, an unknown band kind
    // and an unclosed element must each raise Exception.
    for (const char* bad : {"hello", "<other/>", "<report version=\"99\"/>", "<report version=\"1\"><page><band kind=\"Nope\"/></page></report>",
                            "<report version=\"1\"><page>"}) {
        EXPECT_THROW(TReportTemplate::FromXml(bad), Exception) << bad;
    }
}

TEST(DefaultTemplateList, GivesEveryPrintingGroupAReadableTemplate) {
    const QList<TDefaultTemplate> all = DefaultTemplates();
    QSet<int> groups;
    for (const TDefaultTemplate& t : all) {
        groups << t.GrpId;
        EXPECT_FALSE(TReportTemplate::FromXml(t.Xml).IsEmpty()) << t.GrpId;
        EXPECT_FALSE(t.Title.isEmpty());
    }
    // Each listed printing group id must have at least one default template.
    for (int g : {1, 2, 3, 4, 5, 6, 13, 14, 32, 33, 51, 96, 11, 12, 50, 19, 20, 49, 21, 22, 23, 24, 25, 54, 26, 27, 28,
                  29, 30, 31, 45, 58, 95, 34, 43, 44, 7, 37, 40, 41, 47, 15, 38, 39, 42, 46, 52, 56})
        EXPECT_TRUE(groups.contains(g)) << g;
}
