"""Runs under a limit on memory, and knows the builds that cannot."""

import pathlib
import resource


def sanitized(program) -> bool:
    """Whether the program is a sanitizer build, which reserves terabytes of addresses
    and so cannot run under a limit on them."""
    return b"__asan_init" in pathlib.Path(program).read_bytes()


def limited_to(limit):
    """For preexec_fn: the child may map at most `limit` bytes of addresses."""
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
