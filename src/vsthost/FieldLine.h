#pragma once
// One record per text line: fields separated by tabs, with backslash escapes for the tab, line
// break, carriage return and backslash inside a field. The probe helper's answers and the probe
// cache file both use it, so any file path or plug-in name survives the trip.

#include <string>
#include <vector>

namespace linkdesk::vsthost {

std::string JoinFields(const std::vector<std::string>& fields);
std::vector<std::string> SplitFields(const std::string& line);

}  // namespace linkdesk::vsthost
