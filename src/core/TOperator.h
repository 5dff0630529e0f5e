#pragma once
// An operator: who is logged in and which numbered rights they hold. `sa` holds every right.

#include <QString>

class TOperator {
public:
    QString LoginId;
    QString Password; // the stored hash
    QString Name;
    QString Contact;
    QString Note;
    QString Rights;

    // Loads the operator of that login name; clears the fields when there is none.
    void Load(const QString& loginId);
    void Clear();
    // True when a login name is loaded and the password matches.
    bool CheckPassword(const QString& password) const;
    bool IsSa() const { return LoginId == QLatin1String("sa"); }
    bool HasRight(int right) const;
    // When the right is missing: "对不起,您没有该功能的操作权限,请与管理员联系(%d)." and, with abort,
    // a silent EAbort. Returns HasRight.
    bool RequireRight(int right, bool abort = true) const;
    // Everyone but sa: "只有系统用户(sa)才能执行此操作." and a silent EAbort.
    void RequireSa() const;
    // Stores a new password (hashed) for this operator.
    void SetPassword(const QString& newPassword);
    // The password change dialog, installed by the user interface; false when there is none.
    bool ChangePassword();
    static void SetPasswordChanger(bool (*changer)(TOperator&));

    // Logs in: on a matching password loads the global Operator and returns true; a password
    // still stored as typed (an older database) is replaced by its hash. Otherwise nothing
    // changes and the result is false.
    static bool LogIn(const QString& loginId, const QString& password);

    // The desktop layout (Menus) of that operator, or sa's when it has none.
    static QString DesktopLayout(const QString& loginId);
    // Stores the operator's desktop layout.
    static void SaveDesktopLayout(const QString& loginId, const QString& menus);
};

// The operator logged in now.
extern TOperator& Operator;
