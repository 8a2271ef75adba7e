/*
 * Holds every list-file kind in one static constexpr array and returns it as a span, so callers
 * iterate over it without copying. Entry order follows the kind numbers 1 to 7, and only the
 * calendar entry sets readable to false.
 */
#include "core/ListFileKinds.h"

std::span<const ListFileKindInfo> listFileKinds()
{
    static constexpr ListFileKindInfo kinds[] = {{ListFileKind::Native, ".vrn", "FILTER_Vrn"},
                                                 {ListFileKind::TabText, ".txt", "FILTER_TxtTab"},
                                                 {ListFileKind::SemicolonText, ".skv", "FILTER_Skv"},
                                                 {ListFileKind::CommaText, ".csv", "FILTER_Csv"},
                                                 {ListFileKind::Xml, ".xml", "FILTER_Xml"},
                                                 {ListFileKind::Vcard, ".vcf", "FILTER_Vcf"},
                                                 {ListFileKind::Icalendar, ".ics", "FILTER_Ics", false}};
    return kinds;
}
