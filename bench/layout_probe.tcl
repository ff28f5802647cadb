# Weighs candidate tag layouts for the document text in a plain Tk text:
# each candidate's toggles, the memory and time its tags take, and what the
# questions the editor asks of it cost. One candidate per process, so that
# resident memory is its own:
#   xvfb-run wish bench/layout_probe.tcl CANDIDATE ELEMENTS
# CANDIDATE: text (attribute values' tag only), current, wholeDepth,
# tagDepth, tagDepthRuns. Prints one line of "key=value" figures; with
# PROBE_SHOW set, also the element enclosing each of the first places asked
# about, so that candidates' answers can be compared.
package require Tk

lassign $argv candidate elements

# The benchmarks' generated prose: chapters of a title and four paragraphs.
proc prose {elements} {
  set out "<book>\n"
  for {set c 1} {$c * 10 <= $elements} {incr c} {
    append out " <chapter id='c$c'>\n  <title>Chapter $c</title>\n"
    for {set p 0} {$p < 4} {incr p} {
      append out "  <para>Text with <emphasis>inline</emphasis> markup &amp; a reference &#233; and\n"
      append out "  more words to make the paragraph run over two lines.</para>\n"
    }
    append out " </chapter>\n"
  }
  return "$out</book>\n"
}

proc rss {} {
  set f [open /proc/self/status]
  set s [read $f]
  close $f
  regexp {VmRSS:\s+(\d+)} $s -> kb
  return [expr {$kb / 1024.0}]
}

set doc [prose $elements]
# Character offset -> "line.column".
set lineStarts {0}
set i 0
while {[set i [string first "\n" $doc $i]] >= 0} { incr i; lappend lineStarts $i }
proc at {offset} {
  global lineStarts
  set lo 0
  set hi [expr {[llength $lineStarts] - 1}]
  while {$lo < $hi} {
    set mid [expr {($lo + $hi + 1) / 2}]
    if {[lindex $lineStarts $mid] <= $offset} { set lo $mid } else { set hi [expr {$mid - 1}] }
  }
  return "[expr {$lo + 1}].[expr {$offset - [lindex $lineStarts $lo]}]"
}

# The markup of the generated text: tags (start, end) and references, in order.
set tags [regexp -all -indices -inline {<[^>]*>} $doc]
set refs [regexp -all -indices -inline {&[^;]*;} $doc]
# Attribute values, inside their quotes: the content font, in every candidate.
set values [regexp -all -indices -inline {(?:'[^'<>]*'(?=[^<]*>))} $doc]

# ranges(tag) -> {from to from to ...} as character offsets (to exclusive).
array set ranges {}
proc put {tag from to} { lappend ::ranges($tag) $from $to }
foreach v $values { lassign $v a b; put !RCD [expr {$a + 1}] $b }

proc layCurrent {} {
  # Every character names its element (=type); markup names carry !START or
  # !END and the identifier of their depth; character data carries !PCD.
  global doc tags refs
  set stack {}
  set last 0
  foreach t $tags {
    lassign $t a b
    set parentType [lindex $stack end]
    if {$a > $last && $parentType ne ""} { put =$parentType $last $a; put !PCD $last $a }
    set depth [llength $stack]
    if {[string index $doc [expr {$a + 1}]] eq "/"} {
      set type [lindex $stack end]
      set stack [lrange $stack 0 end-1]
      put =$type $a $b
      put #$depth [expr {$a + 1}] $b
      put !END [expr {$a + 1}] $b
      put =[lindex $stack end] $b [expr {$b + 1}]
    } else {
      regexp {^<([^ >/]+)} [string range $doc $a $b] -> type
      put =$parentType $a [expr {$a + 1}]
      incr depth
      put #$depth [expr {$a + 1}] $b
      put !START [expr {$a + 1}] $b
      put =$type [expr {$a + 1}] [expr {$b + 1}]
      lappend stack $type
    }
    set last [expr {$b + 1}]
  }
  foreach r $refs { lassign $r a b; put !ENTREF $a [expr {$b + 1}] }
}

# An element's whole span carries the tag of its depth and sibling parity;
# every tag (from "<" to ">") carries !M, the markup font.
proc layWholeDepth {} {
  global doc tags refs
  set open {}
  set parity {}
  foreach t $tags {
    lassign $t a b
    if {[string index $doc [expr {$a + 1}]] eq "/"} {
      lassign [lindex $open end] start p
      set open [lrange $open 0 end-1]
      put W[llength $open].$p $start [expr {$b + 1}]
    } else {
      set d [llength $open]
      set p [expr {[dict exists $parity $d] ? 1 - [dict get $parity $d] : 0}]
      dict set parity $d $p
      dict unset parity [expr {$d + 1}]
      lappend open [list $a $p]
    }
    put !M $a [expr {$b + 1}]
  }
  foreach r $refs { lassign $r a b; put !ENTREF $a [expr {$b + 1}] }
}

# Each tag (from "<" to ">") carries the tag of its element's depth and
# sibling parity, which also gives the markup font; with runs, !M too.
proc layTagDepth {runs} {
  global doc tags refs
  set depth 0
  set parity {}
  set open {}
  foreach t $tags {
    lassign $t a b
    if {[string index $doc [expr {$a + 1}]] eq "/"} {
      set p [lindex $open end]
      set open [lrange $open 0 end-1]
      put T$depth.$p $a [expr {$b + 1}]
      incr depth -1
    } else {
      incr depth
      set p [expr {[dict exists $parity $depth] ? 1 - [dict get $parity $depth] : 0}]
      dict set parity $depth $p
      dict unset parity [expr {$depth + 1}]
      lappend open $p
      put T$depth.$p $a [expr {$b + 1}]
    }
    if {$runs} { put !M $a [expr {$b + 1}] }
  }
  foreach r $refs { lassign $r a b; put !ENTREF $a [expr {$b + 1}] }
}

switch $candidate {
  text {}
  current { layCurrent }
  wholeDepth { layWholeDepth }
  tagDepth { layTagDepth 0 }
  tagDepthRuns { layTagDepth 1 }
}
# Ranges of one tag that touch merge in Tk: count toggles as Tk will keep them.
set toggles 0
foreach name [array names ranges] {
  set merged {}
  foreach {a b} $ranges($name) {
    if {[llength $merged] && [lindex $merged end] == $a} {
      lset merged end $b
    } else {
      lappend merged $a $b
    }
  }
  set ranges($name) $merged
  incr toggles [llength $merged]
}

# The ranges are worked out before the text goes in, and handed to Tk in
# small batches, so that what the probe itself holds is not counted.
text .t -font {Courier 12} -wrap char -width 80 -height 30
pack .t
update
set base [rss]
set t0 [clock microseconds]
.t insert end $doc
set insertMs [expr {([clock microseconds] - $t0) / 1000.0}]
update
set afterText [rss]
set tagUs 0
proc addBatch {name batch} {
  set t0 [clock microseconds]
  .t tag add $name {*}$batch
  incr ::tagUs [expr {[clock microseconds] - $t0}]
}
foreach name [lsort [array names ranges]] {
  set batch {}
  foreach o $ranges($name) {
    lappend batch [at $o]
    if {[llength $batch] == 2000} { addBatch $name $batch; set batch {} }
  }
  if {[llength $batch]} { addBatch $name $batch }
}
.t tag configure !M -font {Courier 12 bold}
set t0 [clock microseconds]
update
set tagMs [expr {($tagUs + [clock microseconds] - $t0) / 1000.0}]
set afterTags [rss]

# The questions, at positions spread through the text: the tags at a place,
# and the nearest range of a tag before it.
set lines [lindex [split [.t index end] .] 0]
set probes {}
for {set k 1} {$k <= 2000} {incr k} { lappend probes "[expr {$k * ($lines - 2) / 2000 + 1}].5" }
set t0 [clock microseconds]
foreach p $probes { .t tag names $p }
set namesUs [expr {([clock microseconds] - $t0) / 2000.0}]
set probeTag [expr {$candidate eq "current" ? "!START" : $candidate eq "wholeDepth" ? "!M" : "T2.0"}]
set t0 [clock microseconds]
foreach p $probes { .t tag prevrange $probeTag $p }
set prevUs [expr {([clock microseconds] - $t0) / 2000.0}]
set t0 [clock microseconds]
foreach p $probes { .t insert $p x; .t delete $p }
set editUs [expr {([clock microseconds] - $t0) / 2000.0}]

# The element that encloses a place, as its start tag's index and its type.
proc startName {start} {
  if {$start eq ""} { return "" }
  regexp {^<([^ >/]+)} [.t get $start "$start lineend"] -> name
  return $name
}
proc latestBefore {tags at} {
  set best ""
  foreach tag $tags {
    set r [.t tag prevrange $tag $at]
    if {[llength $r] && ($best eq "" || [.t compare [lindex $r 0] > $best])} { set best [lindex $r 0] }
  }
  return $best
}
proc enclosing {candidate at} {
  switch $candidate {
    current {
      foreach tag [.t tag names $at] { if {[string index $tag 0] eq "="} { return [list ? [string range $tag 1 end]] } }
    }
    wholeDepth {
      set deepest [lindex [lsort -dictionary [lsearch -all -inline [.t tag names $at] W*]] end]
      if {$deepest eq ""} { return {} }
      set start [lindex [.t tag prevrange $deepest "$at + 1c"] 0]
      return [list $start [startName $start]]
    }
    tagDepth - tagDepthRuns {
      set own [lsearch -inline [.t tag names $at] T*]
      if {$own eq ""} {
        if {$candidate eq "tagDepth"} {
          set before [.t search -backwards -- < $at 1.0]
        } else {
          set before [lindex [.t tag prevrange !M $at] 0]
        }
        set own [lsearch -inline [.t tag names $before] T*]
        set depth [lindex [split [string range $own 1 end] .] 0]
        if {[.t get "$before + 1c"] eq "/"} { incr depth -1 }
      } else {
        set depth [lindex [split [string range $own 1 end] .] 0]
      }
      set start [latestBefore [list T$depth.0 T$depth.1] "$at + 1c"]
      return [list $start [startName $start]]
    }
  }
}
set contentProbes {}
foreach p $probes { lappend contentProbes "[lindex [split $p .] 0].14" }
set enclosingUs 0
if {$candidate ne "text"} {
  set t0 [clock microseconds]
  foreach p $contentProbes { enclosing $candidate $p }
  set enclosingUs [expr {([clock microseconds] - $t0) / 2000.0}]
  if {[info exists env(PROBE_SHOW)]} {
    foreach p [lrange $contentProbes 0 40] { puts "$p [lindex [enclosing $candidate $p] 1]" }
  }
}

puts [format "candidate=%s elements=%d tags=%d toggles=%d perElement=%.1f insertMs=%.0f tagMs=%.0f\
textMB=%.0f tagsMB=%.0f namesUs=%.1f prevrangeUs=%.1f enclosingUs=%.1f insertDeleteUs=%.1f" \
  $candidate $elements [llength [.t tag names]] $toggles [expr {double($toggles) / $elements}] $insertMs $tagMs \
  [expr {$afterText - $base}] [expr {$afterTags - $afterText}] $namesUs $prevUs $enclosingUs $editUs]
exit
