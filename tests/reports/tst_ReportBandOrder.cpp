#include "reports/TReportBandOrder.h"

#include <gtest/gtest.h>

namespace {

using K = TBandKind;

// Bands named by their kind and a tag, so a test reads the order back as text.
QList<TReportBand> Bands(const QList<std::pair<K, QString>>& spec) {
    QList<TReportBand> out;
    for (const auto& [kind, name] : spec) {
        TReportBand b;
        b.Kind = kind;
        b.Name = name;
        out << b;
    }
    return out;
}

QString Order(const QList<TReportBand>& bands) {
    QStringList names;
    for (const TReportBand& b : bands) names << b.Name;
    return names.join(' ');
}

int IndexOf(const QList<TReportBand>& bands, const QString& name) {
    for (int i = 0; i < bands.size(); ++i)
        if (bands[i].Name == name) return i;
    return -1;
}

// Adds a band as the designer does: at its insert index, with the given band selected.
int Add(QList<TReportBand>& bands, K kind, const QString& name, int selected = -1) {
    const int at = BandInsertIndex(bands, kind, selected);
    TReportBand b;
    b.Kind = kind;
    b.Name = name;
    bands.insert(at, b);
    return at;
}

}  // namespace

TEST(ReportBandOrder, ASecondMasterGoesAfterTheFirstSectionAndItsDetailsFollowIt) {
    QList<TReportBand> bands;
    Add(bands, K::PageFooter, "PF");
    Add(bands, K::MasterData, "M1");
    Add(bands, K::DetailData, "D1");
    Add(bands, K::ReportTitle, "T");
    Add(bands, K::MasterFooter, "MF1");
    const int second = Add(bands, K::MasterData, "M2");
    EXPECT_EQ(Order(bands), "T M1 D1 MF1 M2 PF");
    Add(bands, K::DetailData, "D2", second);
    Add(bands, K::DetailFooter, "DF2", IndexOf(bands, "M2"));
    Add(bands, K::DetailHeader, "DH1", 2);   // D1 selected
    Add(bands, K::GroupHeader, "G2", IndexOf(bands, "M2"));
    Add(bands, K::ReportSummary, "S");
    EXPECT_EQ(Order(bands), "T M1 DH1 D1 MF1 G2 M2 D2 DF2 S PF");
    // With nothing selected a detail band joins the last section.
    Add(bands, K::DetailData, "D3");
    EXPECT_EQ(Order(bands), "T M1 DH1 D1 MF1 G2 M2 D2 DF2 D3 S PF");
}

TEST(ReportBandOrder, MovesBandsWithinTheirSectionAndSectionsWhole) {
    const QList<TReportBand> start = Bands({{K::ReportTitle, "T"},
                                            {K::MasterData, "M1"},
                                            {K::DetailHeader, "DH1"},
                                            {K::DetailData, "D1"},
                                            {K::DetailFooter, "DF1"},
                                            {K::DetailData, "D2"},
                                            {K::MasterFooter, "MF1"},
                                            {K::GroupHeader, "G1"},
                                            {K::GroupHeader, "G2"},
                                            {K::MasterData, "M2"},
                                            {K::DetailData, "D3"},
                                            {K::GroupFooter, "GF2"},
                                            {K::GroupFooter, "GF1"},
                                            {K::PageFooter, "PF"}});
    const struct {
        QString band;
        int step;
        int at;   // the band's new index, -1 when it stays
        QString order;
    } cases[] = {
        // a detail band takes its header and footer along, past the other detail band
        {"D2", -1, 2, "T M1 D2 DH1 D1 DF1 MF1 G1 G2 M2 D3 GF2 GF1 PF"},
        {"DH1", 1, 3, "T M1 D2 DH1 D1 DF1 MF1 G1 G2 M2 D3 GF2 GF1 PF"},
        // a master band moves its whole section, group bands included
        {"M2", -1, 3, "T G1 G2 M2 D3 GF2 GF1 M1 DH1 D1 DF1 D2 MF1 PF"},
        {"M1", 1, 7, "T G1 G2 M2 D3 GF2 GF1 M1 DH1 D1 DF1 D2 MF1 PF"},
        // group headers change their nesting, group footers likewise
        {"G2", -1, 7, "T M1 DH1 D1 DF1 D2 MF1 G2 G1 M2 D3 GF2 GF1 PF"},
        {"GF2", 1, 12, "T M1 DH1 D1 DF1 D2 MF1 G1 G2 M2 D3 GF1 GF2 PF"},
        // nothing leaves its section, and page bands print by kind wherever they are
        {"DH1", -1, -1, ""},
        {"D3", 1, -1, ""},
        {"D3", -1, -1, ""},
        {"G1", -1, -1, ""},
        {"M1", -1, -1, ""},
        {"M2", 1, -1, ""},
        {"MF1", -1, -1, ""},
        {"T", 1, -1, ""},
        {"PF", -1, -1, ""},
    };
    for (const auto& c : cases) {
        QList<TReportBand> bands = start;
        const int at = MoveBand(bands, IndexOf(bands, c.band), c.step);
        EXPECT_EQ(at, c.at) << c.band.toStdString() << " " << c.step;
        EXPECT_EQ(Order(bands), c.at < 0 ? Order(start) : c.order) << c.band.toStdString() << " " << c.step;
        if (at >= 0) EXPECT_EQ(bands[at].Name, c.band);
    }
}
