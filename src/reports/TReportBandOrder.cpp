/*
 * Works out where bands go and how they move, from the band kinds alone. Rank separates page bands
 * from section bands. SectionNumbers splits the section bands into numbered sections, and
 * SectionOf, MovableBands and BandInsertIndex build on those numbers. MoveBand swaps a movable
 * range with the neighbouring range by rotation, so bands change places without any being lost or
 * duplicated.
 */
#include "TReportBandOrder.h"

#include <algorithm>

namespace {

bool IsDetail(TBandKind kind) {
    return kind == TBandKind::DetailHeader || kind == TBandKind::DetailData || kind == TBandKind::DetailFooter;
}

// Where page bands stand in a new template, sections being rank 3.
int Rank(TBandKind kind) {
    // Every kind not listed, such as data, group and detail bands, gets rank 3, which IsPageBand
    // treats as a section band.
    switch (kind) {
    case TBandKind::ReportTitle: return 0;
    case TBandKind::PageHeader: return 1;
    case TBandKind::ColumnHeader: return 2;
    case TBandKind::ReportSummary: return 4;
    case TBandKind::PageFooter: return 5;
    default: return 3;
    }
}

int FirstAboveRank(const QList<TReportBand>& bands, int rank) {
    // A new page band goes before the first band of higher rank, or at the end. A page header
    // (rank 1) thus goes before the first column header, section band, summary or footer.
    for (int i = 0; i < bands.size(); ++i)
        if (Rank(bands[i].Kind) > rank) return int(i);
    return int(bands.size());
}

// The section number of every band, -1 for page bands. A section starts at a group header or a
// master band that does not follow a group header, or at a stray detail band before any master.
QList<int> SectionNumbers(const QList<TReportBand>& bands) {
    // A run of GroupHeader, MasterData, DetailData, MasterData gives 0, 0, 0, 1: the master right
    // after the group header stays in its section, while the second master opens section 1. Two
    // group headers in a row also share one section.
    QList<int> ids(bands.size(), -1);
    int current = -1, next = 0;
    TBandKind previous = TBandKind::ReportTitle;
    for (int i = 0; i < bands.size(); ++i) {
        const TBandKind kind = bands[i].Kind;
        // Page bands are skipped without updating previous, so a page band between a group header
        // and its master does not split them.
        if (IsPageBand(kind)) continue;
        const bool afterGroupHeader = current >= 0 && previous == TBandKind::GroupHeader;
        if ((kind == TBandKind::GroupHeader || kind == TBandKind::MasterData) && !afterGroupHeader) current = next++;
        else if (current < 0) current = next++;
        ids[i] = current;
        previous = kind;
    }
    return ids;
}

// The detail band among the bands that move with a detail band, header or footer; -1 for none.
int DetailDataOf(const QList<TReportBand>& bands, int index) {
    const TBandRange unit = MovableBands(bands, index);
    // The i >= 0 test stops at once on an empty range, whose First is -1.
    for (int i = unit.First; i >= 0 && i <= unit.Last; ++i)
        if (bands[i].Kind == TBandKind::DetailData) return i;
    return -1;
}

}  // namespace

bool IsPageBand(TBandKind kind) { return Rank(kind) != 3; }

TBandRange SectionOf(const QList<TReportBand>& bands, int index) {
    if (index < 0 || index >= bands.size()) return {};
    const QList<int> ids = SectionNumbers(bands);
    const int id = ids[index];
    if (id < 0) return {};
    // The range runs from the first to the last band with that number, so any page band standing
    // between them falls inside it.
    return {int(ids.indexOf(id)), int(ids.lastIndexOf(id))};
}

int BandInsertIndex(const QList<TReportBand>& bands, TBandKind kind, int selected) {
    if (IsPageBand(kind)) return FirstAboveRank(bands, Rank(kind));
    TBandRange s = SectionOf(bands, selected);
    // With no section selected, the section of the last section band is used.
    if (s.IsEmpty()) {
        const QList<int> ids = SectionNumbers(bands);
        for (int i = int(bands.size()) - 1; i >= 0 && s.IsEmpty(); --i)
            if (ids[i] >= 0) s = SectionOf(bands, i);
    }
    // With no section bands at all, the band goes before the first summary or page footer.
    if (s.IsEmpty()) return FirstAboveRank(bands, 3);
    if (kind == TBandKind::MasterData) return s.Last + 1;
    int master = -1, lastDetail = -1, lastData = -1;
    for (int i = s.First; i <= s.Last; ++i) {
        const TBandKind k = bands[i].Kind;
        if (k == TBandKind::MasterData && master < 0) master = i;
        if (IsDetail(k)) lastDetail = i;
        if (k == TBandKind::DetailData) lastData = i;
    }
    int footers = s.Last + 1;   // the first footer after the details
    for (int i = std::max({s.First, master, lastDetail}); i <= s.Last && footers > s.Last; ++i)
        if (bands[i].Kind == TBandKind::MasterFooter || bands[i].Kind == TBandKind::GroupFooter) footers = i;
    // In a section of GroupHeader 4, MasterData 5, DetailData 6, MasterFooter 7, lastDetail is 6,
    // so this gives 7 and a new detail band goes before the master footer.
    const int afterDetails = lastDetail >= 0 ? lastDetail + 1 : master >= 0 ? master + 1 : footers;
    // A header or footer joins the selected detail band, else the last one.
    int data = selected >= s.First && selected <= s.Last && IsDetail(bands[selected].Kind) ? DetailDataOf(bands, selected) : -1;
    if (data < 0) data = lastData;
    switch (kind) {
    // Placed right above the master, so SectionNumbers keeps the new group header in the same
    // section.
    case TBandKind::GroupHeader: return master >= 0 ? master : s.Last + 1;
    // The header goes right before its detail band and the footer right after it, the adjacency
    // MovableBands relies on to move them together.
    case TBandKind::DetailHeader: return data >= 0 ? data : afterDetails;
    case TBandKind::DetailFooter: return data >= 0 ? data + 1 : afterDetails;
    case TBandKind::MasterFooter: {
        // A master footer goes before the first group footer after the details, so group footers
        // stay last in the section.
        for (int i = afterDetails; i <= s.Last; ++i)
            if (bands[i].Kind == TBandKind::GroupFooter) return i;
        return s.Last + 1;
    }
    case TBandKind::GroupFooter: return s.Last + 1;
    default: return afterDetails;   // a detail band
    }
}

TBandRange MovableBands(const QList<TReportBand>& bands, int index) {
    const int n = int(bands.size());
    if (index < 0 || index >= n) return {};
    // Indices outside the list read as ReportTitle, a kind that never matches the detail checks
    // below.
    auto kindAt = [&](int i) { return i >= 0 && i < n ? bands[i].Kind : TBandKind::ReportTitle; };
    switch (bands[index].Kind) {
    case TBandKind::MasterData: return SectionOf(bands, index);
    case TBandKind::GroupHeader:
    case TBandKind::GroupFooter: return {index, index};
    case TBandKind::DetailData:
        return {kindAt(index - 1) == TBandKind::DetailHeader ? index - 1 : index,
                kindAt(index + 1) == TBandKind::DetailFooter ? index + 1 : index};
    case TBandKind::DetailHeader:
        // A detail header or footer that is not next to a detail band moves alone.
        return kindAt(index + 1) == TBandKind::DetailData ? MovableBands(bands, index + 1) : TBandRange{index, index};
    case TBandKind::DetailFooter:
        return kindAt(index - 1) == TBandKind::DetailData ? MovableBands(bands, index - 1) : TBandRange{index, index};
    // Page bands give an empty range, so MoveBand refuses to move them.
    default: return {};
    }
}

int MoveBand(QList<TReportBand>& bands, int index, int step) {
    const TBandRange r = MovableBands(bands, index);
    if (r.IsEmpty() || step == 0) return -1;
    // The band just past the moving range in the direction of the step.
    const int j = step < 0 ? r.First - 1 : r.Last + 1;
    if (j < 0 || j >= bands.size()) return -1;
    const TBandKind kind = bands[index].Kind, neighbour = bands[j].Kind;
    TBandRange other;
    // A master swaps only with a whole neighbouring section, a detail group only with a
    // neighbouring detail group, and a group header or footer only with an adjacent band of its
    // own kind. Any other neighbour blocks the move.
    if (kind == TBandKind::MasterData) other = SectionOf(bands, j);
    else if (IsDetail(kind)) other = IsDetail(neighbour) ? MovableBands(bands, j) : TBandRange{};
    else if (neighbour == kind) other = {j, j};
    if (other.IsEmpty()) return -1;
    if (step < 0) {
        // Moving range 5..6 up past a section at 2..4 puts those bands at 2..3 and returns 5 - 3 =
        // 2.
        std::rotate(bands.begin() + other.First, bands.begin() + r.First, bands.begin() + r.Last + 1);
        return index - other.Count();
    }
    std::rotate(bands.begin() + r.First, bands.begin() + other.First, bands.begin() + other.Last + 1);
    return index + other.Count();
}
