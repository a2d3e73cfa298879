/*
 * Builds the text of problem lines: Record describes the entry at fault, and Add joins that to the
 * file, field and problem and stores the line.
 */
#include "framework/definitions/AssetCheck.h"

namespace gatehold {

std::string AssetCheck::Record(const std::string& list, size_t index, const BaseData& record) {
    return list + "[" + std::to_string(index) + "] (id " + std::to_string(record.id) + ", \"" + record.name + "\")";
}

void AssetCheck::Add(const std::string& record, const std::string& field, const std::string& problem) {
    std::string line = file_ + ": " + record;
    if (!field.empty()) line += "." + field;
    lines_.push_back(line + ": " + problem);
}

}  // namespace gatehold
