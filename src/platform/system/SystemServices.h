#pragma once
// What the game asks of the machine it runs on: the local date, random numbers, the browser, the
// network, quitting, graphics quality, vertical sync and the screen saver. The app owns one and
// puts it in engine.services; headless runs get a form that only records events.
#include <optional>
#include <string>

namespace colossal {

struct LocalDate {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfYear = 1;  // 1..366
    int hour = 0;
    int minute = 0;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The local date and time now (or the date the command line fixed).
    virtual LocalDate date() const = 0;

    // Uniform in [min, max], both ends included.
    virtual float range(float min, float max) = 0;
    // Uniform in [min, maxExclusive); min when the range is empty.
    virtual int range(int min, int maxExclusive) = 0;

    // Opens an http:// or https:// address in the system browser; anything else is refused (false).
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool networkReachable() const = 0;

    // Asks the app to end after this frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    virtual void setQuality(int level) = 0;
    virtual int quality() const = 0;
    virtual void setVsync(bool on) = 0;
    virtual bool vsync() const = 0;
    virtual void keepScreenAwake(bool on) = 0;
    virtual bool screenKeptAwake() const = 0;
};

// 1..366 for a valid date.
int dayOfYear(int year, int month, int day);
// "YYYY-MM-DD" (a real calendar date) at 00:00; nothing when malformed.
std::optional<LocalDate> parseDate(const std::string& text);
LocalDate localDateNow();
// True for an http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(const std::string& url);

}  // namespace colossal
