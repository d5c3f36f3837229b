#pragma once
// Certificates for tests, made once per test process with the openssl tool: a test authority with a
// server certificate for 127.0.0.1 and localhost that it signed, and a self-signed stranger for the
// same names that nobody trusts.

#include <string>

namespace qt::testing {

struct TestCertificates {
    std::string authority; // PEM of the test authority (what clients add to their trust)
    std::string serverCert, serverKey;
    std::string strangerCert, strangerKey;
};

// Made on first use in a fresh temporary folder; aborts the test run when openssl fails.
const TestCertificates& testCertificates();

} // namespace qt::testing
