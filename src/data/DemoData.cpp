/*
 * Demo-data entry point: it ignores its database, options and progress callback and throws an
 * Exception on every call.
 */
#include "DatabaseCreator.h"

#include "core/Errors.h"

void FillDemoData(TDatabase& db, const DemoOptions& options,
                  const std::function<void(int, int, const QString&)>& progress) {
    Q_UNUSED(db);
    Q_UNUSED(options);
    Q_UNUSED(progress);
    throw Exception(QStringLiteral("演示数据尚未实现"));
}
