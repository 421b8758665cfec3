#!/usr/bin/env python3
"""The layer check run on a small tree (fixture/) that plants each way an include can break the
order, spelt in each way a path can be written, beside includes it must let pass: the check has to
fail and name exactly the planted ones.

    check_layers_selftest.py CHECK FIXTURE COMPILER
"""

import re
import subprocess
import sys

check, fixture, compiler = sys.argv[1:4]
planted = {
    # "../../x.h" from the including file's folder
    "engine/json/Json.h (engine) includes services/feed/FeedAlerts.h (services)",
    # "engine/../x.h", a path through a folder of the file's own layer
    "engine/core/Thing.h (engine) includes services/feed/FeedAlerts.h (services)",
    # <x.h>, found through the include path
    "records/story/Story.h (records) includes scenes/manager/SceneModule.h (scenes)",
    # a plain include of a higher layer
    "views/main/View.h (views) includes app/App.h (app)",
    "rules/register/Register.h (rules/register) includes rules/stories/Favourites.h "
    "(rules/stories), another rule",
    "features include each other in a circle: views/a -> views/b -> views/a",
    "main.cpp belongs to no layer",
    "mystery/Thing.h belongs to no layer",
}
run = subprocess.run([sys.executable, check, "--src", fixture, "--cxx", compiler],
                     capture_output=True, text=True)
report = run.stdout + run.stderr
reported = {line.strip() for line in report.splitlines() if line.startswith("  ")}
faults = []
if run.returncode == 0:
    faults.append("the check passed a tree with planted faults")
faults += [f"not reported: {line}" for line in sorted(planted - reported)]
faults += [f"reported although allowed: {line}" for line in sorted(reported - planted)]
if faults:
    print("layers self-test:\n  " + "\n  ".join(faults) + "\nthe check said:\n" + report)
    sys.exit(1)
print(f"layers self-test: the check named exactly the {len(planted)} planted faults")
