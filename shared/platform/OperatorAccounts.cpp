#include "OperatorAccounts.h"

#include "shared/platform/AppSettings.h"
#include "shared/platform/ConsoleTrace.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>
#include <optional>

namespace qvn {

namespace {

constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
constexpr int HashIterations = 100000;
// A stored count outside this range was not written by this program. Far above it, the hash
// would hold the login window for minutes; far below, it would make guessing cheap.
constexpr qint64 MinHashIterations = 1000;
constexpr qint64 MaxHashIterations = 10 * qint64(HashIterations);

QString key(const OperatorAccount& account, const char* field) {
    return QStringLiteral("Accounts/%1/%2").arg(account.settingsName, QLatin1String(field));
}

// Runs over every byte whatever the contents, so the time taken does not tell how much of a
// guess was right.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyBytes);
}

// The default is compared through digests of equal length, so its length does not show either.
bool matchesBuiltIn(const OperatorAccount& account, const QString& typed) {
    return constantTimeEqual(
        QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256),
        QCryptographicHash::hash(account.builtInPassword.toUtf8(), QCryptographicHash::Sha256));
}

// The stored iteration count, when it is one this program would have written; otherwise a
// trace line says why the account accepts nothing, and no hash is computed.
std::optional<int> usableIterations(const OperatorAccount& account) {
    const QString stored = AppSettings::value(key(account, "Iterations"), {}).toString();
    bool read = false;
    const qint64 iterations = stored.toLongLong(&read);
    if (read && iterations >= MinHashIterations && iterations <= MaxHashIterations)
        return int(iterations);
    TraceLine(
        QStringLiteral("Account %1: stored iteration count \"%2\" is not %3 to %4; it accepts no password")
            .arg(account.settingsName, stored.left(40))
            .arg(MinHashIterations)
            .arg(MaxHashIterations)
            .toUtf8());
    return std::nullopt;
}

bool matchesStored(const OperatorAccount& account, const QString& typed) {
    const std::optional<int> iterations = usableIterations(account);
    if (!iterations)
        return false;
    const QByteArray hash =
        QByteArray::fromBase64(AppSettings::value(key(account, "Hash"), {}).toByteArray());
    const QByteArray salt =
        QByteArray::fromBase64(AppSettings::value(key(account, "Salt"), {}).toByteArray());
    if (hash.size() != KeyBytes || salt.isEmpty())
        return false;
    return constantTimeEqual(derive(typed, salt, *iterations), hash);
}

QByteArray freshSalt() {
    std::array<quint32, SaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return QByteArray(reinterpret_cast<const char*>(words.data()), SaltBytes);
}

OperatorAccount account(const char* id, int level, const char* password, const char* modeText,
                        const char* settingsName) {
    return {QString::fromLatin1(id), level, QString::fromLatin1(password), QString::fromLatin1(modeText),
            QString::fromLatin1(settingsName)};
}

} // namespace

const QList<OperatorAccount>& ConsoleAccounts() {
    static const QList<OperatorAccount> accounts{
        account("super", 2, "860472315", "  Super User Mode", "super"),
        account("admin", 1, "7906", "  Admin User Mode", "admin"),
        account("guest", 0, "5830", "  User Mode", "guest"),
    };
    return accounts;
}

const QList<OperatorAccount>& UdpConsoleAccounts() {
    // The UDP console has no levels and shows no mode; its one account opens everything.
    static const QList<OperatorAccount> accounts{
        account("admin", 1, "7906", "  Admin User Mode", "udp-admin"),
    };
    return accounts;
}

const OperatorAccount* FindStoredAccount(const QString& settingsName) {
    for (const auto* accounts : {&ConsoleAccounts(), &UdpConsoleAccounts()})
        for (const OperatorAccount& account : *accounts)
            if (account.settingsName == settingsName)
                return &account;
    return nullptr;
}

const OperatorAccount* FindLogin(const QList<OperatorAccount>& accounts, const QString& id,
                                 const QString& password) {
    // The id is compared first, so only the account it names pays for a hash.
    for (const OperatorAccount& account : accounts)
        if (account.id == id && CheckPassword(account, password))
            return &account;
    return nullptr;
}

bool CheckPassword(const OperatorAccount& account, const QString& typed) {
    return HasStoredPassword(account) ? matchesStored(account, typed) : matchesBuiltIn(account, typed);
}

bool SetPassword(const OperatorAccount& account, const QString& newPassword) {
    if (newPassword.isEmpty())
        return false;
    const QByteArray salt = freshSalt();
    // The hash goes last: a write cut short leaves the account as it was or, when it had a password
    // set already, accepting nothing. It never falls back to the default that way.
    return AppSettings::setValue(key(account, "Salt"), QString::fromLatin1(salt.toBase64())) &&
           AppSettings::setValue(key(account, "Iterations"), HashIterations) &&
           AppSettings::setValue(key(account, "Hash"),
                                 QString::fromLatin1(derive(newPassword, salt, HashIterations).toBase64()));
}

bool ResetPassword(const OperatorAccount& account) {
    return AppSettings::remove(QStringLiteral("Accounts/%1").arg(account.settingsName));
}

bool HasStoredPassword(const OperatorAccount& account) {
    return AppSettings::value(key(account, "Hash"), {}).isValid();
}

} // namespace qvn
