#pragma once
// Window tests draw on a virtual X display: the test binary re-runs itself under `xvfb-run -a`
// (Mesa's software renderer), so results do not depend on the machine's display or GPU.

namespace qt::test {

// Re-executes this process under xvfb-run unless it already runs there; returns only in the
// re-executed process (or with false when xvfb-run could not be started).
bool ensureVirtualDisplay();

} // namespace qt::test
