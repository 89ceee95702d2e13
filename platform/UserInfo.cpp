#include "UserInfo.h"

#include <QSysInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace UserInfo {

namespace {

Service* g_installed = nullptr;

Service& Own() {
  static SystemNames own;
  return own;
}

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

QString LoginName() { return Current().LoginName(); }

QString ComputerName() { return Current().ComputerName(); }

QString SystemNames::LoginName() const {
  // The process keeps its account for its whole life: the account's name
  // is looked up once.
  static const QString name = AccountName();
  return name;
}

QString SystemNames::AccountName() {
#ifdef Q_OS_UNIX
  // The account of the process, not what the environment claims.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      found->pw_name[0] != '\0')
    return QString::fromLocal8Bit(found->pw_name);
  const QString user = qEnvironmentVariable("USER");
  return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

QString SystemNames::ComputerName() const { return QSysInfo::machineHostName(); }

}  // namespace UserInfo
