#pragma once
// A configured date. Designers write "dd/MM/yyyy HH:mm" wall-clock times in the
// game's reference time zone ("Europe/Madrid"); the text constructor turns
// that into UTC. The built-in document stores dates in the invariant general
// form ("MM/dd/yyyy HH:mm:ss") of their UTC value, read on first use.
#include <memory>
#include <string>

#include "Engine/Time/DateTime.h"
#include "Engine/Time/TimeZone.h"

class Date {
public:
    std::string dateTimeString;

    Date() = default;
    // Parses "dd/MM/yyyy HH:mm" (or "dd/MM/yyyy H:mm") as a reference-zone
    // wall-clock time and holds its UTC value; a text in neither form logs an
    // error and holds the smallest time. The text then becomes ToString().
    explicit Date(const std::string& text);
    // A date whose text is the stored form, read when first converted.
    static Date FromStored(std::string storedText);

    bool HasValue() const { return !dateTimeString.empty(); }
    // The held value in the invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // The held value, else the text read with the invariant general reader (no
    // zone conversion). No text gives the smallest time; a text that does not
    // read logs an error and gives the smallest time.
    Engine::DateTime Value() const;
    operator Engine::DateTime() const { return Value(); }

    // The zone in which designers write dates (the game clock's reference zone).
    static std::shared_ptr<const Engine::TimeZone> ReferenceTimeZone();

private:
    mutable Engine::DateTime m_dateTimeValue;
    mutable bool m_valueSet = false;
};
