"""Marks on end-to-end tests that say how CTest registers them (see list_cases.py)."""


def participant(test):
    """Runs as an unprivileged participant: under Wine, in that account's prefix."""
    test.wine_owner = "participant"
    return test


def drive_c(test_class):
    """Uses the answers file on drive C: under Wine, its cases take turns per prefix."""
    test_class.drive_c = True
    return test_class


def native_only(test):
    """Runs the native programs only; not registered for the Windows build."""
    test.native_only = True
    return test


def windows_only(test):
    """Runs the Windows programs only: registered for the Windows build alone."""
    test.windows_only = True
    return test


def plain_memory(test):
    """Runs under a memory limit, which a sanitizer's shadow memory cannot: not registered
    for the sanitizer build."""
    test.plain_memory = True
    return test
