#include "TMasterLists.h"

TListPrinter& ListPrinter() {
    static TListPrinter printer;
    return printer;
}

void ShowDataInUseError(const QString& engineMessage) {
    // The engine's text (SQL and all) means nothing to a clerk: it goes to the log.
    qWarning("delete refused: %s", qUtf8Printable(engineMessage));
    ShowInfo(QStringLiteral("为了数据的完整性,现在不能删除该资料,因为有的单据中已引用了,除非先把相关的单据删除.\r\n"
                            "如果是初始使用，请选择“文件”菜单里的初始数据功能来清除."));
}

RWare TWareList::BlankRecord() const {
    RWare r;
    r.ClassId = CataId;
    r.CataCode = CataCode;
    r.CataName = CataName;
    return r;
}

RClient TClientList::BlankRecord() const {
    RClient r;
    r.DistrictId = DistId;
    r.DistCode = DistCode;
    r.DistName = DistName;
    return r;
}
