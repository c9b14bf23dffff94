/*
 * Works out calendar dates and checks web addresses in free functions that keep no state between
 * calls. parseDate() and localDateNow() both fill a LocalDate, one from text checked against the
 * calendar, the other from the system clock.
 */
#include "platform/system/SystemServices.h"

#include <cctype>
#include <ctime>

namespace colossal {
namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

int dayOfYear(int year, int month, int day) {
    // Adds the full months before this one to the day: 1 March 2024 gives 1 + 31 + 29 = 61.
    int n = day;
    for (int m = 1; m < month; ++m) n += daysInMonth(year, m);
    return n;
}

std::optional<LocalDate> parseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Checking for digits first means std::stoi below cannot throw or accept a sign or a space.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    LocalDate d;
    d.year = std::stoi(text.substr(0, 4));
    d.month = std::stoi(text.substr(5, 2));
    d.day = std::stoi(text.substr(8, 2));
    // The month is tested before daysInMonth() runs, as that indexes its table with month - 1.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    d.dayOfYear = dayOfYear(d.year, d.month, d.day);
    return d;
}

LocalDate localDateNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalDate d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.dayOfYear = tm.tm_yday + 1;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    return d;
}

bool isWebAddress(const std::string& url) {
    size_t hostStart;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace colossal
