#include "NewSqliteFile.h"

#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>

NewSqliteFile::NewSqliteFile(QString file) : m_file(std::move(file)) {
    if (m_file.isEmpty()) return;
    const QFileInfo info(m_file);
    m_existed = info.exists();
    if (m_existed && !info.isFile())
        throw Exception(QStringLiteral("不是普通文件, 不能在其中创建数据库: %1").arg(m_file));
    m_wasEmpty = m_existed && info.size() == 0;
}

NewSqliteFile::~NewSqliteFile() {
    if (m_keep || m_file.isEmpty()) return;
    const QFileInfo now(m_file);
    // Only a regular file is ever touched: something else may have taken the name meanwhile.
    if (!now.isFile() || now.isSymLink()) return;
    if (!m_existed)
        QFile::remove(m_file);
    else if (m_wasEmpty)
        QFile::resize(m_file, 0);
}
