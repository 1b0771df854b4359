// SIGINT and SIGTERM caught for the life of one batch command: the command's handler is installed
// on construction and the previous handlers come back on destruction. Each command keeps its own
// flag, which its handler sets, and reads it at its own checks.
#pragma once

#include <csignal>

namespace convtol::cli {

class GardeSignaux {
public:
    explicit GardeSignaux(void (*surSignal)(int)) {
        struct sigaction a {};
        a.sa_handler = surSignal;
        sigemptyset(&a.sa_mask);
        sigaction(SIGINT, &a, &int_);
        sigaction(SIGTERM, &a, &term_);
    }
    ~GardeSignaux() {
        sigaction(SIGINT, &int_, nullptr);
        sigaction(SIGTERM, &term_, nullptr);
    }
    GardeSignaux(const GardeSignaux&) = delete;
    GardeSignaux& operator=(const GardeSignaux&) = delete;

private:
    struct sigaction int_ {}, term_ {};
};

}  // namespace convtol::cli
