"""Prints every test case of an end-to-end test file, one per line, for CTest:
    CLASS.METHOD OWNER DRIVE_C NATIVE_ONLY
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
        native = "native_only" if getattr(method, "native_only", False) or \
            getattr(test_class, "native_only", False) else "-"
        print(f"{name}.{method_name} {owner} {drive_c} {native}")
