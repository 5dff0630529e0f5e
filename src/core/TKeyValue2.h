#pragma once
// The keyvalue table cached in a record set, used through its typed columns.
// A key without a row is inserted on first use and reads as 0 / false.

#include "TRecordSet.h"

class TKeyValue2 : public TRecordSet {
public:
    TKeyValue2();

    int Integer(int key);
    void SetInteger(int key, int value);
    bool Boolean(int key);
    void SetBoolean(int key, bool value);

    // "退出系统时请显示此反馈表单" (key 0), "启动时显示每日一贴" (key 1), the get-started page (key 2).
    bool FeedbackPrompt() { return Boolean(0); }
    void SetFeedbackPrompt(bool v) { SetBoolean(0, v); }
    bool DailyTipPrompt() { return Boolean(1); }
    void SetDailyTipPrompt(bool v) { SetBoolean(1, v); }
    bool GetStartPrompt() { return Boolean(2); }
    void SetGetStartPrompt(bool v) { SetBoolean(2, v); }

    TField* KeyIdField;
    TField* VintField;
    TField* VstrField;
    TField* VfloatField;
    TField* VboolField;

private:
    void LocateKey(int key);
    void Write(int key, const QString& vstr, int vint, double vfloat, bool vbool);
};

// The program's cached settings.
extern TKeyValue2& KeyValue2;
