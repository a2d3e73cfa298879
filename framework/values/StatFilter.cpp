/*
 * Tests a detail's stat against the filter's value; the names are not compared here, so the caller
 * must pair them.
 */
#include "framework/values/StatFilter.h"

namespace gatehold {

bool StatFilter::Satify(const StatDetail& stat) const {
    switch (type) {
        case CompareType::Equal:
            return stat.value == value;
        case CompareType::LessThan:
            // Int 5 against Float 5 throws here, whereas Equal just answers false.
            return stat.value.ToInt() < value.ToInt();
        case CompareType::LessOrEqual:
            return stat.value.ToInt() <= value.ToInt();
        case CompareType::GreaterOrEqual:
            return stat.value.ToInt() >= value.ToInt();
        case CompareType::Greater:
            return stat.value.ToInt() > value.ToInt();
        case CompareType::All:
            break;
    }
    return true;
}

}  // namespace gatehold
