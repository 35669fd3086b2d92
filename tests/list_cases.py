"""Prints every test case of an end-to-end test file, one per line, for CTest:
    CLASS.METHOD OWNER DRIVE_C PLATFORM MEMORY
(PLATFORM: native_only, windows_only or -; MEMORY: plain_memory or -)
so that a new test in a file is registered without naming it anywhere else.
    list_cases.py FILE.py
"""

import importlib
import inspect
import pathlib
import sys
import unittest

path = pathlib.Path(sys.argv[1]).resolve()
sys.path.insert(0, str(path.parent))
module = importlib.import_module(path.stem)

loader = unittest.TestLoader()
for name, test_class in sorted(inspect.getmembers(module, inspect.isclass)):
    if not issubclass(test_class, unittest.TestCase) or test_class.__module__ != module.__name__:
        continue
    for method_name in loader.getTestCaseNames(test_class):
        method = getattr(test_class, method_name)
        owner = getattr(method, "wine_owner", "user")
        drive_c = "drive_c" if getattr(test_class, "drive_c", False) else "-"
        def marked(mark):
            return getattr(method, mark, False) or getattr(test_class, mark, False)
        platform = "native_only" if marked("native_only") else \
            "windows_only" if marked("windows_only") else "-"
        memory = "plain_memory" if marked("plain_memory") else "-"
        print(f"{name}.{method_name} {owner} {drive_c} {platform} {memory}")
