/*
 * Makes PEM keys and certificates by running the openssl tool in a new folder, once per process.
 * The steps build on each other: the authority, the server's request, then the certificate signed
 * from both; the stranger signs itself.
 */
#include "support/test_ca.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qt::testing {

namespace {

void run(const std::string& command) {
    // The tool's output is discarded, so the failing command itself is printed for rerunning by
    // hand.
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        std::fprintf(stderr, "test certificates: failed: %s\n", command.c_str());
        std::abort();
    }
}

std::string& madeFolder() {
    static std::string folder;
    return folder;
}

// The throwaway authority goes with the test process.
void removeMadeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(madeFolder(), ec);
}

TestCertificates make() {
    char folder[] = "/tmp/qt-test-ca-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::string d = folder;
    // Creates the static string before atexit is called. Exit work runs in reverse order, so the
    // name still exists when removeMadeFolder reads it.
    madeFolder() = d;
    std::atexit(&removeMadeFolder);
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const std::string names = "subjectAltName=IP:127.0.0.1,DNS:localhost";
    run("openssl req -x509 " + key + " -keyout " + d + "/ca.key -out " + d +
        "/ca.pem -days 2 -subj '/CN=Quarry Trail Test Authority'");
    run("openssl req " + key + " -keyout " + d + "/server.key -out " + d + "/server.csr -subj /CN=127.0.0.1");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(d + "/server.ext") << names << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
        "/ca.key -CAcreateserial -days 2 -out " + d + "/server.pem -extfile " + d + "/server.ext");
    run("openssl req -x509 " + key + " -keyout " + d + "/stranger.key -out " + d +
        "/stranger.pem -days 2 -subj /CN=127.0.0.1 -addext " + names);
    return {d + "/ca.pem", d + "/server.pem", d + "/server.key", d + "/stranger.pem", d + "/stranger.key"};
}

} // namespace

const TestCertificates& testCertificates() {
    static const TestCertificates certs = make();
    return certs;
}

} // namespace qt::testing
