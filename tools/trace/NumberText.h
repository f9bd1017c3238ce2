#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Reads the whole text as a decimal number, strictly: an optional sign (one
// only), digits with an optional point and exponent, nothing else. A value
// too small for a double reads as zero (with its sign); one too large is
// refused, as is anything else.
std::optional<double> ToNumber(const QString &Text);

// The same for a whole number within a billion either side of zero.
std::optional<int> ToWhole(const QString &Text);

// The decimal exponent of a number's leading digit, as written: "0.00012e-3"
// gives -7, "120" gives 2. For texts that std::from_chars reads in full.
long LeadingExponent(std::string_view Text);
