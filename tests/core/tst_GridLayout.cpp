// The layout text of grids: its exact format and the tolerant apply.

#include "core/TGridLayout.h"

#include <gtest/gtest.h>

namespace {

// Columns as a data set would give them before any stored layout: in the given order, each
// visible, each 64 wide.
QList<TColumnLayout> Defaults(const QStringList& names) {
    QList<TColumnLayout> out;
    for (const QString& n : names) out.append({n, true, 64});
    return out;
}

// Field names in order, so that column order is checked in one comparison.
QStringList Names(const QList<TColumnLayout>& columns) {
    QStringList out;
    for (const TColumnLayout& c : columns) out << c.FieldName;
    return out;
}

} // namespace

TEST(GridLayoutText, WritesNameVisibilityWordAndWidthPerLineWithCrLf) {
    // Each line is the field name, "=", "True" or "False", then the width with no separator. Lines
    // are joined by CR LF with none after the last, and an empty list gives an empty string.
    EXPECT_EQ(FormatGridLayout({{"Code", true, 80}, {"Note", false, 120}}), QStringLiteral("Code=True80\r\nNote=False120"));
    EXPECT_EQ(FormatGridLayout({}), QString());
}

TEST(GridLayoutApply, StoredHiddenColumnKeepsItsWidthAndPlace) {
    // A hidden column still takes its stored width, 150, and its stored place.
    const auto columns = ApplyGridLayout(Defaults({"Code", "Name", "Note"}), "Code=True80\r\nName=False150\r\nNote=True40");
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[1], (TColumnLayout{"Name", false, 150}));
    EXPECT_EQ(columns[0], (TColumnLayout{"Code", true, 80}));
}

TEST(GridLayoutApply, ReordersColumnsByLinePosition) {
    const auto columns = ApplyGridLayout(Defaults({"Code", "Name", "Note"}), "Note=True40\r\nCode=True80\r\nName=True90");
    EXPECT_EQ(Names(columns), QStringList({"Note", "Code", "Name"}));
}

TEST(GridLayoutApply, ColumnAddedLaterKeepsDefaultPlaceAndWidth) {
    // Qty came to the data set after the layout was stored.
    const auto columns =
        ApplyGridLayout(Defaults({"Code", "Name", "Note", "Qty"}), "Name=True90\r\nCode=True80\r\nNote=False30");
    // Qty has no line, so it stays after the stored columns with its default width of 64.
    EXPECT_EQ(Names(columns), QStringList({"Name", "Code", "Note", "Qty"}));
    EXPECT_EQ(columns[3], (TColumnLayout{"Qty", true, 64}));
    EXPECT_EQ(columns[2], (TColumnLayout{"Note", false, 30}));
}

// Old and Gone match no column and are dropped, so Name and Code take the first two places instead
// of following two empty slots.
TEST(GridLayoutApply, LinesOfAbsentFieldsAreIgnoredAndDoNotPushColumnsOut) {
    const auto columns = ApplyGridLayout(Defaults({"Code", "Name"}), "Old=True10\r\nGone=True10\r\nName=True90\r\nCode=False70");
    EXPECT_EQ(Names(columns), QStringList({"Name", "Code"}));
    EXPECT_EQ(columns[1], (TColumnLayout{"Code", false, 70}));
}

TEST(GridLayoutApply, StopsAtAnUnreadableWidthKeepingWhatWasApplied) {
    // Columns are applied in column order: Code is, Name's width is not a number, so Note is
    // not, and nothing moves.
    const auto columns = ApplyGridLayout(Defaults({"Code", "Name", "Note"}), "Note=True5\r\nCode=False80\r\nName=Truewide");
    // Because applying stopped, the order is left as it was, even though Note is the first line.
    EXPECT_EQ(Names(columns), QStringList({"Code", "Name", "Note"}));
    EXPECT_EQ(columns[0], (TColumnLayout{"Code", false, 80}));
    // Name keeps its defaults even though its visibility word reads "True".
    EXPECT_EQ(columns[1], (TColumnLayout{"Name", true, 64}));
    EXPECT_EQ(columns[2], (TColumnLayout{"Note", true, 64}));
}

TEST(GridLayoutApply, ReadsNamesAndWordsWithoutRegardToCaseAndPlainLineFeeds) {
    // Lower-case names match, a bare "\n" splits lines, and the trailing newline leaves an empty
    // line that is ignored.
    const auto columns = ApplyGridLayout(Defaults({"Code", "Name"}), "name=FALSE33\ncode=True12\n");
    EXPECT_EQ(Names(columns), QStringList({"Name", "Code"}));
    // Visibility asks for the word "True" as written; the width ignores the word's case.
    EXPECT_EQ(columns[0], (TColumnLayout{"Name", false, 33}));
    EXPECT_EQ(columns[1], (TColumnLayout{"Code", true, 12}));
}

TEST(GridLayoutApply, EmptyTextLeavesTheDefaults) {
    EXPECT_EQ(ApplyGridLayout(Defaults({"A", "B"}), QString()), Defaults({"A", "B"}));
}

TEST(GridLayoutApply, FormattedLayoutRoundTrips) {
    const QList<TColumnLayout> stored{{"Note", false, 120}, {"Code", true, 80}, {"Name", true, 200}};
    // Formatting a list and applying it to the defaults gives back the same list, order included.
    EXPECT_EQ(ApplyGridLayout(Defaults({"Code", "Name", "Note"}), FormatGridLayout(stored)), stored);
}
