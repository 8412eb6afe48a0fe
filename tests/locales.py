"""The locales the tests run under, and what to do where one is missing.

Outside CI a test that needs a missing locale is skipped, saying which locale
and how to make it; under CI (CI=true), where .ci/run makes every locale the
tests need before the first test, a missing one is a failure.
"""

import os
import subprocess


def listed_name(name):
    """`name` as `locale -a` lists it: "hu_HU.UTF-8" as "hu_hu.utf8"."""
    language, dot, charset = name.partition(".")
    return (language + dot + charset.replace("-", "")).lower()


def locale_exists(name):
    """Whether `locale -a` lists the locale `name`."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return listed_name(name) in (listed_name(entry) for entry in listed)


def make_command(name):
    """The command that makes the locale `name` ("hu_HU.UTF-8")."""
    language, _, charset = name.partition(".")
    return "localedef -i %s -f %s %s" % (language, charset or "UTF-8", name)


def require_locale(test, name, purpose):
    """Skips `test` (a unittest.TestCase) where the locale `name` is missing,
    or fails it under CI; `purpose` says what the locale is for."""
    if locale_exists(name):
        return
    message = "no locale %s (%s): %s" % (name, purpose, make_command(name))
    if os.environ.get("CI") == "true":
        test.fail(message + " -- .ci/run makes it before the tests")
    test.skipTest(message)
