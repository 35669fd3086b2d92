# The evaluation's rooms and what each may include besides itself, along the data flow:
# reading and output stand on the core alone, counting on reading, the wording on counting,
# the reports on the wording, the entry of codes on reading, the comparison on reading,
# the command layer on all of them. Read by check_layering.cmake and by the tests that
# write a fixture per crossing.
set(evaluation_rooms reading output counting wording report entry comparison commands)
set(below_reading)
set(below_output)
set(below_counting reading)
set(below_wording reading counting)
set(below_report reading counting wording)
set(below_entry reading)
set(below_comparison reading)
set(below_commands reading output counting wording report entry comparison)
