#pragma once
// Reading and editing a week record in place, whatever shape a loaded file gave it: values of
// the wrong kind read as text, and lists are made only when a field writes them.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

namespace states::editors::weekRecord {

// A value as a field shows it: null and absent as "", strings as they are, others as text.
hx::String text(const hx::Dynamic& value);

// The record's "songs" list, or null when it has none.
hx::Array* songs(const hx::Anon& week);
// The name of every row joined by `separator`.
hx::String songNames(const hx::Anon& week, const hx::String& separator);

// Rows from the song field's text: trimmed names split at ","; surplus rows go from the end,
// existing rows keep their icon and colour (a row without a text icon gets the defaults), new
// rows get the defaults.
void setSongNames(hx::Anon& week, const hx::String& fieldText);

// Element i of "weekCharacters" as text.
hx::String character(const hx::Anon& week, int i);
// Writes the three names, making a new three-element list when the record's is short or absent.
void setCharacters(hx::Anon& week, const hx::String& opponent, const hx::String& boyfriend,
                   const hx::String& girlfriend);

// Whether the image "images/" + key + ".png" is in a mod folder or the built-in tree; a key
// that would leave the content trees counts as missing.
bool imageExists(const hx::String& key);

} // namespace states::editors::weekRecord
