/*
 * Checks player names against one length limit and one character set, and derives a default from
 * the login name that passes the same check.
 */
#include "Online/PlayerName.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace PlayerName {
namespace {

bool allowed(unsigned char c) {
  return std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.';
}

}  // namespace

bool isValid(const std::string& name) {
  if (name.empty() || name.size() > kMaxLength || name.front() == ' ' || name.back() == ' ')
    return false;
  for (unsigned char c : name)
    if (!allowed(c)) return false;
  return true;
}

std::string systemDefault() {
  const char* user = std::getenv("USER");
  if (!user || !*user) {
    const passwd* entry = getpwuid(getuid());
    user = entry ? entry->pw_name : nullptr;
  }
  std::string name;
  for (const char* c = user ? user : ""; *c && name.size() < kMaxLength; ++c)
    if (allowed(static_cast<unsigned char>(*c)) && *c != ' ') name += *c;
  // A login name of disallowed characters alone, or none at all, leaves the string empty, which
  // isValid refuses, so Player is used.
  return isValid(name) ? name : "Player";
}

}  // namespace PlayerName
