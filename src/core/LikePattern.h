#pragma once
// "like" patterns that find what the user typed literally: a '%', '_' or '\' in a search box
// matches itself, the same on SQLite and PostgreSQL. SQL compares with LikeEscape after the
// parameter (both engines then read '\' as the escape character).

#include <QString>

inline constexpr const char* LikeEscape = " escape '\\'";

// "%text%" with the wildcards of the text escaped.
QString LikeContains(const QString& text);
// "text%" with the wildcards of the text escaped.
QString LikeStartsWith(const QString& text);

// The same for the in-memory filter expressions (TFilterExpr), which also read '*' and '?'
// as wildcards and '\' as the escape character.
QString FilterLikeContains(const QString& text);
