// Which existing files a report may replace: only the batch's own reports, whatever their kind.
#include "cli/fichier_rapport.h"

#include <gtest/gtest.h>

#include <string>

namespace convtol::cli {
namespace {

TEST(FichierRapport, OnlyOurOwnReportsMayBeReplaced) {
    const std::string page = std::string("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n") +
                             MarqueHtml + "\n<title>Conversion</title>";
    const struct {
        std::string debut;
        bool notre;
    } cas[] = {
        {"{\n  \"origine\": \"Tolbrane Windows\",", true},  // a run's JSON report
        {"{\n  \"liste\": \"jour.csv\",", true},            // a migration day's summary
        {page, true},                                        // a page of ours
        {"<!DOCTYPE html>\n<html><head><title>Devis</title>", false},  // someone else's page
        {"{\n  \"nom\": \"config\"}", false},
        {"Standard Jet DB", false},
        {"", false},
    };
    for (const auto& c : cas) EXPECT_EQ(EstRapportConvtol(c.debut), c.notre) << c.debut;
}

}  // namespace
}  // namespace convtol::cli
